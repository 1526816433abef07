#pragma once
#include <QString>

// The state of the printing module, one copy for the run; each print
// overwrites it, so one print runs at a time. The dot-matrix writers print
// the heading and open the port named here.
struct PrintingState {
  // Vallu of the first four Info rows: business name, two address lines,
  // contact. Reloaded at every print.
  QString PrnHead1, PrnHead2, PrnHead3, PrnHead4;
  // Port of the dot-matrix text: "LPT1", "LPT3" or "USB001".
  QString PrnPort;
};

PrintingState& Prn();

// The port the dot-matrix text goes to by the options: "LPT1", "LPT3", or
// "USB001" for the option "USB".
QString DotMatrixPortName();

// Reads the heading rows (Info rows up to 4, in NBR order) into PrnHead1..4;
// a missing row leaves its heading empty. Throws db::Error.
void LoadPrintHeads();
