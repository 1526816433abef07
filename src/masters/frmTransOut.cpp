/*
 * Opens TransferWindow for Out and publishes the newest instance through current() until that one
 * is destroyed.
 */
#include "masters/frmTransOut.h"

namespace {
frmTransOut* g_open = nullptr;
}

frmTransOut::frmTransOut(QWidget* parent) : TransferWindow(transfers::Direction::Out, parent) { g_open = this; }

frmTransOut::~frmTransOut() {
  if (g_open == this) g_open = nullptr;
}

frmTransOut* frmTransOut::current() { return g_open; }
