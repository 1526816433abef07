#pragma once
#include <QString>

#include "platform/db/sql.h"

// Generic (formula) names: the names themselves, which items carry them, and
// the searches for items and their alternatives. Callable without a window.
namespace generics {

// Creates the name of that number or renames it (one name may be stored
// twice under different numbers). Throws db::Error.
void SaveGenericName(qint64 gid, const QString& name);

enum class DeleteResult { Deleted, InUse };
// Refuses a name that any item carries. Items never go with a name: should
// one be given the name meanwhile, it loses the link instead. Throws db::Error.
DeleteResult DeleteGenericName(qint64 gid);

// Gives the item this generic name. Throws db::Error.
void AllotGenericName(const QString& code, qint64 gid);

// Queries of the window's grids.
db::Query NamesContaining(const QString& text);                       // GID, GName by name
db::Query ItemsOfGeneric(qint64 gid);                                  // Code, Name by name
// Items not carrying `gid`, by code (the code's number value equals the
// typed number; codes that do not begin with a number never match) or by a
// name containing the text; the first 500 by name. Code, Name, GID.
db::Query ItemsToAllot(qint64 gid, bool byCode, const QString& text);
// Items with their generic name and company: by a code containing the
// typed number, or by a name containing the text. Code, Name, GID, GName, Company.
db::Query ItemsWithGeneric(bool byCode, const QString& text);
// Items whose generic name contains the text: the alternatives.
db::Query GenericAlternatives(const QString& text);

}  // namespace generics
