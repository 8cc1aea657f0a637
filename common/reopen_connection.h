// Opening the one process-wide connection again after it was lost, as the
// windows that write receipts and receipt formats do before they try again.
#pragma once

// Re-opens 数据库连接 from 连接字符串, with a 30-second connection time-out
// and no statement time-out from then on; a failure shows its description
// (no title of its own) and leaves 数据库连接 closed (the new connection that
// failed), so the next statement fails with its own error.
void 重新打开数据库连接();
