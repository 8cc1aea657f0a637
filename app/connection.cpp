#include "app/connection.h"

#include "common/session.h"
#include "toolkit/settings/settings.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/wait_cursor.h"

namespace {
std::function<void(Database&)> g_afterOpen;

const QString kDefaultCompany = QStringLiteral("晴廊商业管理有限公司");
const QString kDefaultCompanyEng = QStringLiteral("Qinglang Commercial Management Co., Ltd.");
}  // namespace

void 设置连接后处理(std::function<void(Database&)> hook) { g_afterOpen = std::move(hook); }

QString 内置数据库文件() { return settings::dataPath("qinglang.db"); }

QString 设置连接字符串() {
  ConnectionSpec target;
  if (!settings::hasSection("DBConfig")) {
    target.engine = Engine::SQLite;
    target.database = 内置数据库文件();
    return target.toConnectionString();
  }
  const QString driver = settings::get("DBConfig", "Driver", "sqlite").trimmed().toLower();
  target.engine = driver.startsWith("postgres") || driver == "psql" ? Engine::Postgres : Engine::SQLite;
  target.server = settings::get("DBConfig", "Svr");
  target.user = settings::get("DBConfig", "UID");
  target.password = settings::get("DBConfig", "PWD");
  target.database = settings::get("DBConfig", "DBname");
  target.schema = settings::get("DBConfig", "Schema");
  if (target.engine == Engine::SQLite && target.database.isEmpty()) target.database = 内置数据库文件();
  return target.toConnectionString();
}

// Opens the connection of 连接字符串; its statements wait at most 30 seconds
// until a re-open takes the limit off.
static Database openWithTimeouts(QString* error) {
  auto target = ConnectionSpec::parse(连接字符串, error);
  if (!target) return Database();
  Database db = Database::open(*target, error, 30);
  if (!db.isOpen()) return db;
  try {
    db.setStatementTimeout(Database::kDefaultStatementTimeout);
  } catch (const DbError& e) {
    *error = e.description();
    return Database();
  }
  return db;
}

bool 打开数据库连接() {
  QString error;
  Database db = openWithTimeouts(&error);
  // The earlier connection is released whatever happens.
  数据库连接 = Database();
  if (!db.isOpen()) {
    MsgBox("错误信息：" + error, vbInformation, "信息文本");
    return false;
  }
  if (g_afterOpen) {
    try {
      g_afterOpen(db);
    } catch (...) {
      MsgBox("错误信息：" + currentExceptionText(), vbInformation, "信息文本");
      return false;
    }
  }
  数据库连接 = db;
  // The busy pointer whenever a window waits on the database.
  busy::install();
  return true;
}

bool 连接数据库(const QString& connectionString, const QString& companyName) {
  if (!connectionString.isEmpty()) {
    连接字符串 = connectionString;
    公司名称 = companyName;
  } else {
    公司名称 = settings::get("CompanyName", "Name", kDefaultCompany);
    公司英文名称 = settings::get("CompanyName", "Name_ENG", kDefaultCompanyEng);
    连接字符串 = 设置连接字符串();
  }
  if (打开数据库连接()) return true;
  MsgBox("数据库连接失败!", vbInformation, "连接提示");
  return false;
}
