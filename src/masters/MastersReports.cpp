#include "masters/MastersReports.h"

void ShowMastersReport(masters::Tab, const db::Query&, const QString&) {}
