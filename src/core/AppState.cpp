/*
 * Holds the single program state that App() hands out by reference, so a reset reaches every
 * caller.
 */
#include "core/AppState.h"

namespace {
ProgramState g_state;
}

ProgramState& App() { return g_state; }
void ResetAppState() { g_state = ProgramState(); }

QString VersionText() {
  return QStringLiteral("%1.%2%3").arg(KORVANI_VERSION_MAJOR).arg(KORVANI_VERSION_MINOR).arg(KORVANI_VERSION_PATCH);
}

double VersionNumber() { return VersionText().toDouble(); }
