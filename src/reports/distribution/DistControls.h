#pragma once
#include <optional>

class QComboBox;
class QListWidget;

// Small conventions of the distribution reports' controls.

// A combo chosen from its list only: every typed character is discarded.
// With enterMoves, Enter goes on to the next field (as Tab).
void ListOnly(QComboBox* combo, bool enterMoves = false);
// The areas of a region (every area without one), each "id   NAME", in
// order of id. Throws db::Error; the list is then empty.
void FillAreaList(QListWidget* list, std::optional<qint64> region = std::nullopt);
// The regions (id and name, in order of id) and "-1    All Regions",
// which is selected; no change is signalled. Throws nothing: a failing
// query leaves only the "All Regions" item.
void FillRegions(QComboBox* regions);
// The areas of the region chosen in `regions` (all for -1) into `list`;
// a failing query leaves it empty.
void FillAreasOfRegion(const QComboBox* regions, QListWidget* list);
