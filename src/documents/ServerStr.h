#pragma once
#include <QString>

namespace documents {

// A number as the database server's STR(x, length, decimals) writes it,
// which neither engine here has: right-aligned in `length` characters with
// `decimals` decimals (halves away from zero), fewer decimals when the whole
// part needs the room, and `length` asterisks when even the whole part with
// its sign does not fit.
//   Str(10.4) == " 10.40"   Str(5678.91) == "5678.9"   Str(1234567) == "******"
QString Str(double x, int length = 6, int decimals = 2);

}  // namespace documents
