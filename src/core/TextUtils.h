#pragma once
#include <QString>

// Every occurrence of `find` in `source` replaced by `replacement`, scanning
// from the left (exact case); the text put in is never scanned again. An
// empty source or find text, or a replacement equal to the find text, gives
// the source unchanged.
QString ReplaceText(const QString& source, const QString& find, const QString& replacement);

// Puts a text on the clipboard as plain text.
void CopyToClipboard(const QString& text);
