// A stand-in for the tax-control client: it keeps a blank-invoice stock per
// key (the code and the next number for each invoice type) and answers the
// six business messages the invoicing window sends: 20001 parameters, 10004
// next blank invoice, 20003 margins, 10008 issue, 20004 print, 10009 void.
// Replies are GBK XML: <returncode> ("0" success), <returnmsg>, and the
// message's values (dqfpdm/dqfphm, fpdm/fphm).
//
// Tests steer it: the next answer may fail with a given message, say
// "不成功" in words that contain 成功, or the call itself may fail; printing
// may fail; a stock may be set or run out.
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "toolkit/taxclient/tax_client.h"

namespace taxclient {

class SimulatedTaxClient : public TaxControlClient {
 public:
  // stockFile: an INI file the stock is kept in between runs; empty keeps it
  // in memory only.
  explicit SimulatedTaxClient(QString stockFile = {});
  QByteArray postAndReceive(const QByteArray& request) override;

  struct Stock {
    QString code;       // invoice code of the stock
    qint64 next = 1;    // next blank number
    int remaining = 0;  // blank invoices left
  };
  // The stock of a key for a type ("007", "004"). A key the simulator has not
  // seen gets its own run of 500 blank invoices of the type's code at its
  // first use, placed by the key's last five digits: …00001 from number 1,
  // …00002 from 501, and so on: keys that differ there never draw the same
  // number.
  void setStock(const QString& key, const QString& typeCode, const Stock& s);
  Stock stock(const QString& key, const QString& typeCode);

  struct Issued {
    QString key, typeCode, code, number, serial, buyerName, total;
    bool red = false;
    bool voided = false;
    int prints = 0;
  };
  const std::vector<Issued>& issued() const { return issued_; }
  // Every request received, decoded.
  const QStringList& requests() const { return requests_; }
  // The business id of the last request ("" before any).
  QString lastBusinessId() const;

  // The next answer to the business id (any id when empty) fails with this
  // returnmsg.
  void failNext(const QString& message, const QString& businessId = {}) {
    failNext_ = message;
    failId_ = businessId;
  }
  // The next answer to the business id (any when empty) reports failure in
  // words that contain 成功 ("…不成功").
  void answerNotSuccessfulNext(const QString& businessId = {}) {
    notSuccessfulNext_ = true;
    failId_ = businessId;
  }
  // The next call fails as a library that cannot be called.
  void failNextCall(const QString& description) { failCall_ = description; }
  // Printing (20004) fails until switched back.
  void setPrintingFails(bool on) { printingFails_ = on; }

 private:
  QByteArray answer(const QString& id, const QString& code, const QString& message,
                    const QList<QPair<QString, QString>>& values = {}) const;
  Stock& stockRef(const QString& key, const QString& typeCode);
  void save() const;
  QString file_;
  QMap<QString, Stock> stock_;  // key + "|" + type
  std::vector<Issued> issued_;
  QStringList requests_;
  std::optional<QString> failNext_, failCall_;
  QString failId_;
  bool notSuccessfulNext_ = false;
  bool printingFails_ = false;
};

}  // namespace taxclient
