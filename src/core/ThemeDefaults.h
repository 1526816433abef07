#pragma once
#include <QString>

// The default theme rows (user 0) of the entry windows' sections.
// SeedThemeDefaults writes the nineteen items of one section ("InvM",
// "Purch", "InvR", "PRet") with their defaults, inserting missing rows and
// setting existing ones back. ResetThemeDefaults removes the retired
// sections and seeds the four. Throw db::Error.
void SeedThemeDefaults(const QString& section);
void ResetThemeDefaults();
