#pragma once
#include <optional>

#include "platform/db/sql.h"

class QWidget;
struct OpenRequest;

// The list window ("List", frmGrid in reports/) shows the rows of the query
// that its caller passes in the open request. It is opened through the
// window registry, so the core and the shell need not include it.
namespace listwindow {

inline constexpr char kName[] = "frmGrid";

// Opens the list window (or lists anew in the open one) with the rows of
// `query`; nullptr when no list window is registered.
QWidget* Show(const db::Query& query);

// The query an open request carries; none when the window is opened by name.
std::optional<db::Query> QueryOf(const OpenRequest& request);

}  // namespace listwindow
