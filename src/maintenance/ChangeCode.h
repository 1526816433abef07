#pragma once
#include <QString>
#include <QVariant>
#include <optional>

#include "core/KeyReferences.h"

// Gives an item, company, customer or supplier a new key: the master row
// and every table that holds the key (core/KeyReferences) in one
// transaction. Item codes are texts (trimmed), the other keys numbers.

struct CodeChange {
  // Blank: an empty new key (an item code of blanks) is never given.
  enum Result { Changed, NotFound, InUse, Blank } result = Changed;
  QString holder;  // the name of the record that holds the new key (InUse)
};

// The name of the record with this key, or nothing. Throws db::Error.
std::optional<QString> KeyHolder(MasterKey key, const QVariant& value);
// The typed text as the key's value: the trimmed text for items, the code as
// BoxCode reads it for the others (0 for an empty text or one that holds no
// code).
QVariant KeyValue(MasterKey key, const QString& typed);

CodeChange ChangeCode(MasterKey key, const QVariant& present, const QVariant& wanted);
