#pragma once
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <initializer_list>

namespace db {

// SQL text fixed by the program. It can only be made from a string literal,
// so a value typed by a user can never become part of a statement: values go
// into a Query as bound parameters ('?').
class Sql {
 public:
  template <std::size_t N>
  consteval Sql(const char (&text)[N]) : text_(text) {}
  QString str() const { return QString::fromUtf8(text_); }
  const char* c_str() const { return text_; }

 private:
  const char* text_;
};

// A statement, or a condition, with its bound values. Optional parts are
// appended as fixed text with their own placeholders.
class Query {
 public:
  Query() = default;
  Query(Sql text) : text_(text.str()) {}  // NOLINT: literals convert freely
  Query(Sql text, std::initializer_list<QVariant> args) : text_(text.str()), args_(args) {}

  // Text the program builds itself: dialect fragments, identifiers taken from
  // the schema, and the administrator's SQL console (whose job is to run what
  // is typed). Never a value a user typed into an entry box.
  static Query trusted(const QString& text, const QVariantList& args = {}) {
    Query q;
    q.text_ = text;
    q.args_ = args;
    return q;
  }

  Query& append(Sql text) { text_ += text.str(); return *this; }
  Query& append(Sql text, std::initializer_list<QVariant> args) {
    text_ += text.str();
    for (const auto& a : args) args_ << a;
    return *this;
  }
  Query& append(const Query& other) {
    text_ += other.text_;
    args_ += other.args_;
    return *this;
  }
  Query& appendTrusted(const QString& text) { text_ += text; return *this; }
  Query& bind(const QVariant& v) { args_ << v; return *this; }

  const QString& text() const { return text_; }
  const QVariantList& args() const { return args_; }
  bool isEmpty() const { return text_.trimmed().isEmpty(); }

 private:
  QString text_;
  QVariantList args_;
};

}  // namespace db

// A query travels in a QVariant (a window's open request).
Q_DECLARE_METATYPE(db::Query)
