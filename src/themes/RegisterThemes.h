#pragma once

// The theme loaders, the Settings menu's procedures, the background tiles and
// the entry windows' appearance hooks.
void registerThemes();
