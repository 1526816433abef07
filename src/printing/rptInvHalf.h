#pragma once
#include <QString>

#include "platform/report/Layout.h"

// The half-page and special laser invoice designs. Each call builds the
// layout afresh, with the controls as designed: heading values empty, the
// balance block, the warranty texts and the hidden labels hidden until a
// filler shows them.
//
// Detail text boxes, in the order the lines query binds them:
//   rptInv6, rptInv4inch:          Name, STP, qty, Bon, Disc, STax, Net, Unt
//   rptInvSK:                      Name, STP, qty, Bon, Disc, Net, SNO
//   rptInvVR, rptInvVR2, rptInvVR3: Name, STP, qty, code, Disc, Net, SNO
//   rptInvNMR:                     SNO, Qty, Bon, Code, Name, Batch, STP, Disc, Stax, Net
//   rptInvRef:                     SNO, Name, Batch, ExpDate, Qty, Pack, STP, AMT, Disc, DVal, NET
// Item codes and batches carry no number format: they print as stored.
report::Layout rptInv6();
report::Layout rptInv4inch();
report::Layout rptInvSK();
report::Layout rptInvVR();
report::Layout rptInvVR2();
report::Layout rptInvVR3();
report::Layout rptInvNMR();
report::Layout rptInvRef();
// The layout of that name; throws report::Error for another name.
report::Layout rptInvHalf(const QString& name);
