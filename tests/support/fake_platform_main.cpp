// The middle platform as the demo data expects it on this machine: a small
// HTTP server on 127.0.0.1 that accepts every bill push and customer-code
// request and prints what arrived (and, with --record FILE, appends it to the
// file), so a developer can see what the program sent.
//
//   ql_fake_platform [--port 18080] [--record FILE]
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QTextStream>
#include <cstdio>

#include "tests/support/fake_http_server.h"
#include "toolkit/clock/clock.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  quint16 port = 18080;
  QString record;
  for (qsizetype i = 1; i < args.size(); ++i) {
    if (args[i] == "--port" && i + 1 < args.size()) {
      bool ok = false;
      const uint p = args[++i].toUInt(&ok);
      if (!ok || p == 0 || p > 65535) {
        std::fprintf(stderr, "invalid port: %s\n", qPrintable(args[i]));
        return 2;
      }
      port = quint16(p);
    } else if (args[i] == "--record" && i + 1 < args.size()) {
      record = args[++i];
    } else {
      std::fprintf(stderr, "usage: %s [--port N] [--record FILE]\n", argv[0]);
      return 2;
    }
  }

  std::unique_ptr<FakeHttpServer> server;
  try {
    server = std::make_unique<FakeHttpServer>(port);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  const FakeHttpServer::Response accepted{.status = 200,
                                          .body = R"({"code":"200","message":"success"})",
                                          .contentType = "application/json; charset=UTF-8"};
  server->respond("/torvane/push", accepted);
  server->respond("/torvane/customer", accepted);
  server->onRequest([record](const FakeHttpServer::Request& r) {
    const QString text = Clock::now().toString("yyyy-MM-dd HH:mm:ss") + " " + QString::fromLatin1(r.method) +
                         " " + r.target + "\n" + QString::fromUtf8(r.body) + "\n\n";
    std::fputs(text.toUtf8().constData(), stdout);
    std::fflush(stdout);
    if (record.isEmpty()) return;
    QFile f(record);
    if (f.open(QIODevice::Append | QIODevice::Text)) f.write(text.toUtf8());
  });
  std::printf("middle platform listening on http://127.0.0.1:%u (/torvane/push, /torvane/customer)\n", unsigned(port));
  std::fflush(stdout);
  return app.exec();
}
