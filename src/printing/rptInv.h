#pragma once
#include "platform/report/Layout.h"

// The three general full-page invoice designs (laser styles 1 to 3). Each
// call builds the layout afresh, with the controls as designed: the heading
// labels empty, the gross and discount labels, the balance block and the
// warranty texts hidden until a filler shows them.
//
// Detail text boxes, in the order the lines query binds them:
//   rptInv1: SNO, Code, Name, STP, qty, Bon, Disc, STax, Net, Batch, UNT
//   rptInv2: SNO, Code, Name, STP, qty, Bon, Disc, STax, Net, UNT
//   rptInv3: Name, STP, qty, Bon, Disc, STax, Net, UNT
report::Layout rptInv1();
report::Layout rptInv2();
report::Layout rptInv3();
// The layout of design 1, 2 or 3.
report::Layout rptInv(int design);
