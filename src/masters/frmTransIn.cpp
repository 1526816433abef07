/*
 * Remembers the newest inward TransferWindow, so destroying an older one leaves current()
 * unchanged.
 */
#include "masters/frmTransIn.h"

namespace {
frmTransIn* g_open = nullptr;
}

frmTransIn::frmTransIn(QWidget* parent) : TransferWindow(transfers::Direction::In, parent) { g_open = this; }

frmTransIn::~frmTransIn() {
  if (g_open == this) g_open = nullptr;
}

frmTransIn* frmTransIn::current() { return g_open; }
