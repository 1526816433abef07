/*
 * Reads and writes the shared CurRights flags; an out-of-range index reads as false and is ignored
 * on writing.
 */
#include "core/Rights.h"

#include "core/AppState.h"

bool HasRight(Right r) { return r.index >= 0 && r.index < kRightCount && App().CurRights[size_t(r.index)]; }
void SetRight(Right r, bool on) {
  if (r.index >= 0 && r.index < kRightCount) App().CurRights[size_t(r.index)] = on;
}
void ClearRights() { App().CurRights.fill(false); }
