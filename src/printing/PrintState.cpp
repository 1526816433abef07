/*
 * Keeps the one shared printing state and fills it from the Info table and the port option, so
 * that it is ready before a print starts.
 */
#include "printing/PrintState.h"

#include <QSqlQuery>

#include "core/Options.h"
#include "platform/db/database.h"

PrintingState& Prn() {
  static PrintingState s;
  return s;
}

void LoadPrintHeads() {
  QSqlQuery q = db::exec(db::Query("SELECT Vallu FROM Info WHERE NBR <= 4 ORDER BY NBR"));
  QString* heads[] = {&Prn().PrnHead1, &Prn().PrnHead2, &Prn().PrnHead3, &Prn().PrnHead4};
  for (QString* h : heads) *h = q.next() && !q.value(0).isNull() ? q.value(0).toString() : QString();
}

QString DotMatrixPortName() {
  switch (Opt().dotMatrixPort()) {
    case DotMatrixPort::LPT1: return QStringLiteral("LPT1");
    case DotMatrixPort::LPT3: return QStringLiteral("LPT3");
    case DotMatrixPort::USB: return QStringLiteral("USB001");
  }
  // Reached just when the option holds a value outside the three cases.
  return QStringLiteral("LPT1");
}
