-- Receivables analysis (应收帐款分析) of 晴廊中心 at 应收年月 202612: rent
-- and property-management rows whose due month (ZJ_NY) lies apart from their
-- billing month, paid in the month, early (one, three and eight months
-- ahead), late and never, over six months of arrears; HT2026-5502 was
-- terminated in September and still owes its last months. HT2026-5501 pays
-- its rent quarterly.
INSERT INTO 客户信息 (客户编号, 流水号, 区域, 客户类别, 客户名称, 合同, 首次输入日期, 输入人) VALUES ('KH2025-000813', 813, '01', '单位', '晴廊账龄示例贸易公司', 0, '2025-12-01 00:00:00', '张明');
INSERT INTO 合同信息 (合同编号, 流水号, 区域代号, 合同类型, 合同名称, 对方单位, 座落, 面积, 合同金额, 起租日期, 终止日期, 合同状态, 对应部门, 提交日期, 流转结束日期, 流转通过, 客户编号) VALUES ('HT2026-5501', 5501, '01', '01', '房屋租赁合同', '晴廊账龄示例贸易公司', '晴廊路88号B座501', 120.0, 144000.00, '2026-01-01 00:00:00', '2027-12-31 00:00:00', '履行中', 'D01', '2025-12-12 00:00:00', '2025-12-17 00:00:00', 1, 'KH2025-000813');
INSERT INTO 合同实际流转路径设置 (合同编号, 部门编号, 岗位编号, 决策权, 环节序号, 单级流转) VALUES ('HT2026-5501', 'D01', 'P0101', 1, 1, 0);
INSERT INTO 合同实际流转路径设置 (合同编号, 部门编号, 岗位编号, 决策权, 环节序号, 单级流转) VALUES ('HT2026-5501', 'D02', 'P0201', 1, 2, 0);
INSERT INTO 合同流转信息表 (合同编号, 环节序号, 部门编号, 岗位编号, 决策权, 意见, 日期, 同意, 审批人) VALUES ('HT2026-5501', 1, 'D01', 'P0101', 1, '同意', '2025-12-14 00:00:00', 1, '张明');
INSERT INTO 合同流转信息表 (合同编号, 环节序号, 部门编号, 岗位编号, 决策权, 意见, 日期, 同意, 审批人) VALUES ('HT2026-5501', 2, 'D02', 'P0201', 1, '同意', '2025-12-17 00:00:00', 1, '张明');
INSERT INTO 客户信息 (客户编号, 流水号, 区域, 客户类别, 客户名称, 合同, 首次输入日期, 输入人) VALUES ('KH2025-000814', 814, '01', '单位', '晴廊账龄中止咖啡馆', 0, '2025-12-01 00:00:00', '张明');
INSERT INTO 合同信息 (合同编号, 流水号, 区域代号, 合同类型, 合同名称, 对方单位, 座落, 面积, 合同金额, 起租日期, 终止日期, 合同中止日期, 合同状态, 对应部门, 提交日期, 流转结束日期, 流转通过, 客户编号) VALUES ('HT2026-5502', 5502, '01', '01', '房屋租赁合同', '晴廊账龄中止咖啡馆', '晴廊路88号B座502', 60.0, 72000.00, '2026-01-01 00:00:00', '2027-12-31 00:00:00', '2026-09-30 00:00:00', '已中止', 'D01', '2025-12-12 00:00:00', '2025-12-17 00:00:00', 1, 'KH2025-000814');
INSERT INTO 合同实际流转路径设置 (合同编号, 部门编号, 岗位编号, 决策权, 环节序号, 单级流转) VALUES ('HT2026-5502', 'D01', 'P0101', 1, 1, 0);
INSERT INTO 合同实际流转路径设置 (合同编号, 部门编号, 岗位编号, 决策权, 环节序号, 单级流转) VALUES ('HT2026-5502', 'D02', 'P0201', 1, 2, 0);
INSERT INTO 合同流转信息表 (合同编号, 环节序号, 部门编号, 岗位编号, 决策权, 意见, 日期, 同意, 审批人) VALUES ('HT2026-5502', 1, 'D01', 'P0101', 1, '同意', '2025-12-14 00:00:00', 1, '张明');
INSERT INTO 合同流转信息表 (合同编号, 环节序号, 部门编号, 岗位编号, 决策权, 意见, 日期, 同意, 审批人) VALUES ('HT2026-5502', 2, 'D02', 'P0201', 1, '同意', '2025-12-17 00:00:00', 1, '张明');
INSERT INTO 合同支付方式设置 (合同ID, 收费项目代号, 开始日期, 结束日期, 支付月份数, 含本月, 备注) VALUES ((SELECT ID FROM 合同信息 WHERE 合同编号 = 'HT2026-5501'), '01', '2026-01-01 00:00:00', '2027-12-31 00:00:00', 3, 1, '租金按季度预付');
-- The report month: rent billed in November for December, paid in December;
-- rent of December paid early in November, in September and in April; the
-- property fee of December still open.
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_NY, ZJ_CNY, ZJ_JE, ZJ_SKRQ, 收款方式) VALUES ('HT2026-5501', '01', '202612', '202611', 6000.00, '2026-12-05 10:00:00', '转账');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_NY, ZJ_CNY, ZJ_JE, ZJ_SKRQ, 收款方式) VALUES ('HT2026-5501', '01', '202612', '202612', 2000.00, '2026-11-20 00:00:00', '转账');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_NY, ZJ_CNY, ZJ_JE, ZJ_SKRQ, 收款方式) VALUES ('HT2026-5501', '01', '202612', '202612', 1500.00, '2026-09-15 00:00:00', '现金');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_NY, ZJ_CNY, ZJ_JE, ZJ_SKRQ, 收款方式) VALUES ('HT2026-5501', '01', '202612', '202612', 800.00, '2026-04-01 00:00:00', '转账');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_NY, ZJ_CNY, ZJ_JE) VALUES ('HT2026-5501', '02', '202612', '202612', 1200.00);
-- Arrears: November paid late in December, November and October never paid,
-- September paid before December (counts nowhere), a row of June unpaid.
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_NY, ZJ_CNY, ZJ_JE, ZJ_SKRQ, 收款方式) VALUES ('HT2026-5501', '01', '202611', '202610', 6000.00, '2026-12-10 09:00:00', '转账');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_NY, ZJ_CNY, ZJ_JE) VALUES ('HT2026-5501', '02', '202611', '202611', 1200.00);
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_NY, ZJ_CNY, ZJ_JE) VALUES ('HT2026-5501', '02', '202610', '202610', 1200.00);
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_NY, ZJ_CNY, ZJ_JE, ZJ_SKRQ, 收款方式) VALUES ('HT2026-5501', '02', '202609', '202609', 1200.00, '2026-10-08 00:00:00', '现金');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_NY, ZJ_CNY, ZJ_JE) VALUES ('HT2026-5501', '02', '202606', '202606', 1200.00);
-- The terminated contract: its last months open, one paid in December.
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_NY, ZJ_CNY, ZJ_JE) VALUES ('HT2026-5502', '01', '202609', '202608', 3000.00);
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_NY, ZJ_CNY, ZJ_JE, ZJ_SKRQ, 收款方式) VALUES ('HT2026-5502', '01', '202608', '202607', 3000.00, '2026-12-01 00:00:00', '转账');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_NY, ZJ_CNY, ZJ_JE) VALUES ('HT2026-5502', '01', '202605', '202605', 3000.00);
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_NY, ZJ_CNY, ZJ_JE) VALUES ('HT2026-5502', '02', '202603', '202603', 600.00);
