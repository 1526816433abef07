/*
 * Sends a POST and holds the caller in a local event loop until the reply finishes or the timer
 * aborts it, then turns the outcome into a Result. An unusable address is refused before anything
 * is sent. Any HTTP status, a 404 too, counts as an answer, so a network error is classified only
 * when no status came. Qt's error text goes through withoutAddress() before it is handed back.
 */
#include "platform/net/http.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace http {
namespace {
// Read when a wait starts, so a change does not move the limit of a request already waiting.
int g_timeoutMs = 10000;

// Qt puts the whole address into some error texts; the address of a gateway
// carries its user name and password, so every form of it is taken out.
QString withoutAddress(QString text, const QUrl& url) {
  // Whole addresses come before the bare queries: replacing a query first would break the match of
  // the address around it and leave its user name and password standing.
  const QString forms[] = {url.toString(QUrl::FullyEncoded), url.toString(), url.toDisplayString(),
                           QString::fromLatin1(url.toEncoded()), url.query(QUrl::FullyEncoded),
                           url.query(QUrl::FullyDecoded)};
  const QString shown = url.scheme() + QStringLiteral("://") + url.host() + (url.port() > 0 ? QStringLiteral(":") + QString::number(url.port()) : QString()) + url.path();
  // An address without a query gives empty forms, and replacing an empty string would insert
  // `shown` between the characters.
  for (const QString& f : forms)
    if (!f.isEmpty()) text.replace(f, shown);
  return text;
}

Failure classify(QNetworkReply::NetworkError e) {
  switch (e) {
    case QNetworkReply::HostNotFoundError:
      return Failure::HostNotFound;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
      return Failure::CannotConnect;
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::ProtocolInvalidOperationError:
      return Failure::BadAddress;
    default:
      return Failure::Other;
  }
}
}  // namespace

int timeoutMs() { return g_timeoutMs; }
void setTimeoutMs(int ms) { g_timeoutMs = ms; }

Result post(const QUrl& url, const QByteArray& body, const QByteArray& contentType) {
  Result r;
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
      url.host().isEmpty()) {
    r.failure = Failure::BadAddress;
    r.text = QStringLiteral("The address of the service is not valid.");
    return r;
  }

  QNetworkAccessManager nam;
  QNetworkRequest request(url);
  if (!contentType.isEmpty()) request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
  QNetworkReply* reply = nam.post(request, body);

  QEventLoop loop;
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  QObject::connect(&timer, &QTimer::timeout, reply, [&] {
    r.timedOut = true;
    reply->abort();
  });
  timer.start(g_timeoutMs);
  // A reply already finished has sent its signal, and the loop would then wait for a quit that
  // came too early.
  if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
  timer.stop();

  // Tested first because abort() also finishes the reply with an error of its own, which would
  // hide the time-out.
  if (r.timedOut) {
    r.failure = Failure::CannotConnect;
    r.text = QStringLiteral("The service did not answer within %1 seconds.").arg(g_timeoutMs / 1000.0);
  } else if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
    // The service answered; what it answered is not read.
    r.failure = Failure::None;
  } else if (reply->error() != QNetworkReply::NoError) {
    r.failure = classify(reply->error());
    r.text = withoutAddress(reply->errorString(), url);
  }
  return r;
}

}  // namespace http
