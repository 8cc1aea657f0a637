// The e-invoice service as the demo data expects it on this machine: a small
// HTTP server on 127.0.0.1 that hands out a new PC receipt number for every
// number request (/receipt-no), accepts every e-invoice request (/invoice)
// and reports every e-invoice as issued (/query), printing what arrived, so
// the front desk's and the register's e-invoice roads can be tried by hand.
//
//   ql_fake_einvoice [--port 18082] [--refuse]
//
// With --refuse the e-invoice requests are refused (to try 全电票重新请求).
#include <QCoreApplication>
#include <QDateTime>
#include <cstdio>
#include <memory>

#include "tests/support/fake_http_server.h"
#include "toolkit/clock/clock.h"

namespace {
QByteArray numberReply(int n) {
  const QString number = "PC" + Clock::now().toString("yyMMddHHmmss") + QString::number(n).rightJustified(3, '0');
  return R"({"code":0,"orderNum":")" + number.toUtf8() + R"(","msg":"ok"})";
}
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  quint16 port = 18082;
  bool refuse = false;
  for (qsizetype i = 1; i < args.size(); ++i) {
    if (args[i] == "--port" && i + 1 < args.size()) {
      bool ok = false;
      const uint p = args[++i].toUInt(&ok);
      if (!ok || p == 0 || p > 65535) {
        std::fprintf(stderr, "invalid port: %s\n", qPrintable(args[i]));
        return 2;
      }
      port = quint16(p);
    } else if (args[i] == "--refuse") {
      refuse = true;
    } else {
      std::fprintf(stderr, "usage: %s [--port N] [--refuse]\n", argv[0]);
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
  const QByteArray json = "application/json; charset=UTF-8";
  // Two numbers queued: each request takes the first and queues one more.
  int issued = 2;
  server->respond("/receipt-no", {.body = numberReply(1), .contentType = json});
  server->respond("/receipt-no", {.body = numberReply(2), .contentType = json});
  server->respond("/invoice", {.body = refuse ? R"({"code":9,"msg":"服务繁忙，请稍后重试"})" : R"({"code":0,"msg":"开票请求已受理"})",
                               .contentType = json});
  // Every query of an issue state is answered as issued.
  server->respond("/query", {.body = R"({"code":0,"msg":"全电发票开具成功"})", .contentType = json});
  FakeHttpServer* s = server.get();
  server->onRequest([s, &issued, json](const FakeHttpServer::Request& r) {
    // The next number request gets the next number.
    if (r.path == "/receipt-no") s->respond("/receipt-no", {.body = numberReply(++issued), .contentType = json});
    const QString text = Clock::now().toString("yyyy-MM-dd HH:mm:ss") + " " + QString::fromLatin1(r.method) +
                         " " + r.target + "\n" + QString::fromUtf8(r.body) + "\n\n";
    std::fputs(text.toUtf8().constData(), stdout);
    std::fflush(stdout);
  });
  std::printf("e-invoice service listening on http://127.0.0.1:%u (/receipt-no, /invoice, /query)\n", unsigned(port));
  std::fflush(stdout);
  return app.exec();
}
