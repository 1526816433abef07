#pragma once
#include "platform/report/Layout.h"

// The five barcode label layouts. Only the detail band holds controls: per
// label a heading label (LbName..), then a barcode text box drawn as Code 39
// and a caption text box, so that the text boxes bind, in order, to the
// label columns of the design's rows.
report::Layout rptBC();         // three labels a line, A4
report::Layout rptBarcode();    // four labels a line, A4
report::Layout rptTBC3();       // three labels a line, roll 5715 twips wide
report::Layout rptTBC2();       // two labels a line, roll 5826 twips wide
report::Layout rptBCThermal();  // one label a row, 80 mm roll
