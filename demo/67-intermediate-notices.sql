-- 付费通知单打印 (frmPrint收款通知打印) lists the formats of the user's
-- department: 商管一部 also uses 收款通知单, whose layout and paper are kept in
-- files (收款通知单Print.INI, 收款通知单.INI). The terminated 晴廊书店
-- (HT2026-T03) has this month's rent waived by a credit as large as the rent,
-- so its notice totals zero: it is written, the notice list refuses to show
-- it ("无缴费数据") and the page buttons draw it.
INSERT INTO 通知单使用部门设置 (通知单类型ID, 部门代号, 部门名称, 设置日期, CzyDH, 现行部门代号) VALUES (65, 'D01', '商管一部', '2024-01-01 00:00:00', '1001', 'D01');
INSERT INTO WYZJ (收费时段ID, ZJ_LX, 合同编号, ZJ_CNY, 日期, ZJ_JE, 费用说明) VALUES ((SELECT MIN(ID) FROM 合同收费标准设置 WHERE 合同编号 = 'HT2026-T03' AND 收费项目代号 = '01'), '01', 'HT2026-T03', substr('{today}', 1, 4) || substr('{today}', 6, 2), '{today}', -3000.00, '租金减免');
