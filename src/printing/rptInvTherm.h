#pragma once
#include <QString>

#include "platform/report/Layout.h"

// The four thermal receipt designs, printed on a roll: one page as long as
// the receipt. Each call builds the layout afresh, with the controls as
// designed: the balance block, the warranty texts and the hidden heading
// labels hidden until the filler shows them.
//
// Detail text boxes, in the order the lines query binds them:
//   rptInvThermGS:   SNO, Name, STP, qty, Net, UNT
//   rptInvThermGS15: Name, STP, Qty, Net
//   rptInvTherm1:    SNO, Name, STP, Qty, Bon, Disc, Net
//   rptInvTherm3:    Name, STP, Qty, Net, Disc
report::Layout rptInvThermGS();
report::Layout rptInvThermGS15();
report::Layout rptInvTherm1();
report::Layout rptInvTherm3();
// The layout of that name; throws report::Error for another name.
report::Layout rptInvTherm(const QString& name);
