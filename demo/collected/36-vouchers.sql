-- HT2025-0012's rent, collected on the rows generated for its segment, as
-- the front desk writes a collection: three months (last year, last month,
-- a later month) on SJ2026-V1/00000001 five days ago, and this month's
-- paid in advance last year on SJ2023-HIST/00000049, which the transfer
-- voucher of this month moves into income.
UPDATE WYZJ SET ZJ_SKRQ = '{today-5}', 收款方式 = '银行转账', 收款人 = '李华', 收入 = 9875.00, 票据入库单编号 = 'SJ2026-V1', 发票号码 = '00000001', updatedate = '{today-5}' WHERE 合同编号 = 'HT2025-0012' AND ZJ_LX = '01' AND 收费时段ID IS NOT NULL AND ZJ_CNY IN (substr('{today-400}', 1, 4) || substr('{today-400}', 6, 2), substr('{today-31}', 1, 4) || substr('{today-31}', 6, 2), substr('{today+35}', 1, 4) || substr('{today+35}', 6, 2));
UPDATE WYZJ SET ZJ_SKRQ = '{today-400}', 收款方式 = '银行转账', 收款人 = '李华', 收入 = 9059.63, 票据入库单编号 = 'SJ2023-HIST', 发票号码 = '00000049', updatedate = '{today-400}' WHERE 合同编号 = 'HT2025-0012' AND ZJ_LX = '01' AND 收费时段ID IS NOT NULL AND ZJ_CNY = substr('{today}', 1, 4) || substr('{today}', 6, 2);
