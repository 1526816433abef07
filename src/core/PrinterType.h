#pragma once
#include <QString>

// The kind of a printer from words in its device name: 0 dot matrix,
// 1 full page, 2 thermal, 3 PDF, 4 a document writer ("ONE", "XPS"),
// 5 generic, 6 none of these. The groups are tried in that order of
// precedence: thermal, dot matrix, full page, PDF, writer, generic.
unsigned char GetPrinterType(const QString& deviceName);
