#pragma once
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>

// A small HTTP service on 127.0.0.1 for tests of the program's requests. It
// records each request and, as told, answers it, stays silent, or drops the
// connection. It runs in the test's thread and is served by whatever event
// loop the code under test runs while it waits.
class TinyHttp : public QObject {
 public:
  enum Behaviour { Answer, Silent, Drop };
  struct Request {
    QByteArray method, path, query, body, contentType;
    // A form or query field, percent-decoded.
    QString field(const QByteArray& encoded, const QString& name) const {
      return QUrlQuery(QString::fromLatin1(encoded)).queryItemValue(name, QUrl::FullyDecoded);
    }
    QStringList names(const QByteArray& encoded) const {
      QStringList n;
      for (const auto& item : QUrlQuery(QString::fromLatin1(encoded)).queryItems()) n << item.first;
      return n;
    }
  };

  explicit TinyHttp(Behaviour b = Answer) : behaviour_(b) {
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* s = server_.nextPendingConnection()) {
        s->setParent(this);
        connect(s, &QTcpSocket::readyRead, this, [this, s] { read(s); });
      }
    });
  }
  QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }
  const QList<Request>& requests() const { return requests_; }

 private:
  void read(QTcpSocket* s) {
    QByteArray& buf = pending_[s];
    buf += s->readAll();
    const int end = buf.indexOf("\r\n\r\n");
    if (end < 0) return;
    const QList<QByteArray> lines = buf.left(end).split('\n');
    Request r;
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    r.method = first.value(0);
    const QByteArray target = first.value(1);
    const qsizetype q = target.indexOf('?');
    r.path = q < 0 ? target : target.left(q);
    r.query = q < 0 ? QByteArray() : target.mid(q + 1);
    int length = 0;
    for (const QByteArray& l : lines.mid(1)) {
      const qsizetype colon = l.indexOf(':');
      const QByteArray name = l.left(colon).trimmed().toLower();
      const QByteArray value = l.mid(colon + 1).trimmed();
      if (name == "content-length") length = value.toInt();
      if (name == "content-type") r.contentType = value;
    }
    if (buf.size() < end + 4 + length) return;
    r.body = buf.mid(end + 4, length);
    requests_ << r;
    pending_.remove(s);
    if (behaviour_ == Answer) {
      s->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nOK");
      s->disconnectFromHost();
    } else if (behaviour_ == Drop) {
      s->abort();
    }
  }

  Behaviour behaviour_;
  QTcpServer server_;
  QHash<QTcpSocket*, QByteArray> pending_;
  QList<Request> requests_;
};
