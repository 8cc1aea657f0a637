-- Area summaries of 商管一部 for 2026: three lease contracts of 晴廊中心 and
-- 晴廊广场 with rent and property-management rows of 2025, 2026 and 2027:
-- monthly payments, prepayments made before 2026 and for 2027, a refund, a
-- settled and adjusted row, arrears of 2025 and of 2026, and a contract whose
-- units lie in both offices (it counts under its first unit's, 晴廊中心).
INSERT INTO 客户信息 (客户编号, 流水号, 区域, 客户类别, 客户名称, 合同, 首次输入日期, 输入人) VALUES ('KH2024-000809', 809, '01', '单位', '晴廊汇总示例商行', 0, '2024-12-01 00:00:00', '张明');
INSERT INTO 合同信息 (合同编号, 流水号, 区域代号, 合同类型, 合同名称, 对方单位, 座落, 合同金额, 起租日期, 终止日期, 合同状态, 对应部门, 提交日期, 流转结束日期, 流转通过, 客户编号) VALUES ('HT2026-4501', 4501, '01', '01', '房屋租赁合同', '晴廊汇总示例商行', '晴廊路88号A座104', 96000.00, '2025-01-01 00:00:00', '2027-12-31 00:00:00', '履行中', 'D01', '2024-12-12 00:00:00', '2024-12-17 00:00:00', 1, 'KH2024-000809');
INSERT INTO 合同实际流转路径设置 (合同编号, 部门编号, 岗位编号, 决策权, 环节序号, 单级流转) VALUES ('HT2026-4501', 'D01', 'P0101', 1, 1, 0);
INSERT INTO 合同实际流转路径设置 (合同编号, 部门编号, 岗位编号, 决策权, 环节序号, 单级流转) VALUES ('HT2026-4501', 'D02', 'P0201', 1, 2, 0);
INSERT INTO 合同流转信息表 (合同编号, 环节序号, 部门编号, 岗位编号, 决策权, 意见, 日期, 同意, 审批人) VALUES ('HT2026-4501', 1, 'D01', 'P0101', 1, '同意', '2024-12-14 00:00:00', 1, '张明');
INSERT INTO 合同流转信息表 (合同编号, 环节序号, 部门编号, 岗位编号, 决策权, 意见, 日期, 同意, 审批人) VALUES ('HT2026-4501', 2, 'D02', 'P0201', 1, '同意', '2024-12-17 00:00:00', 1, '张明');
INSERT INTO 客户信息 (客户编号, 流水号, 区域, 客户类别, 客户名称, 合同, 首次输入日期, 输入人) VALUES ('KH2024-000810', 810, '02', '单位', '晴廊广场示例书店', 0, '2024-12-01 00:00:00', '张明');
INSERT INTO 合同信息 (合同编号, 流水号, 区域代号, 合同类型, 合同名称, 对方单位, 座落, 合同金额, 起租日期, 终止日期, 合同状态, 对应部门, 提交日期, 流转结束日期, 流转通过, 客户编号) VALUES ('HT2026-4502', 4502, '02', '01', '房屋租赁合同', '晴廊广场示例书店', '晴廊路99号1号楼301', 72000.00, '2025-01-01 00:00:00', '2027-12-31 00:00:00', '履行中', 'D01', '2024-12-12 00:00:00', '2024-12-17 00:00:00', 1, 'KH2024-000810');
INSERT INTO 合同实际流转路径设置 (合同编号, 部门编号, 岗位编号, 决策权, 环节序号, 单级流转) VALUES ('HT2026-4502', 'D01', 'P0101', 1, 1, 0);
INSERT INTO 合同实际流转路径设置 (合同编号, 部门编号, 岗位编号, 决策权, 环节序号, 单级流转) VALUES ('HT2026-4502', 'D02', 'P0201', 1, 2, 0);
INSERT INTO 合同流转信息表 (合同编号, 环节序号, 部门编号, 岗位编号, 决策权, 意见, 日期, 同意, 审批人) VALUES ('HT2026-4502', 1, 'D01', 'P0101', 1, '同意', '2024-12-14 00:00:00', 1, '张明');
INSERT INTO 合同流转信息表 (合同编号, 环节序号, 部门编号, 岗位编号, 决策权, 意见, 日期, 同意, 审批人) VALUES ('HT2026-4502', 2, 'D02', 'P0201', 1, '同意', '2024-12-17 00:00:00', 1, '张明');
INSERT INTO 客户信息 (客户编号, 流水号, 区域, 客户类别, 客户名称, 合同, 首次输入日期, 输入人) VALUES ('KH2025-000812', 812, '01', '单位', '晴廊双区示例商行', 0, '2025-12-01 00:00:00', '张明');
INSERT INTO 合同信息 (合同编号, 流水号, 区域代号, 合同类型, 合同名称, 对方单位, 座落, 合同金额, 起租日期, 终止日期, 合同状态, 对应部门, 提交日期, 流转结束日期, 流转通过, 客户编号) VALUES ('HT2026-4503', 4503, '01', '01', '房屋租赁合同', '晴廊双区示例商行', '晴廊路88号B座202、晴廊路99号1号楼202', 54009.00, '2026-01-01 00:00:00', '2027-12-31 00:00:00', '履行中', 'D01', '2025-12-12 00:00:00', '2025-12-17 00:00:00', 1, 'KH2025-000812');
INSERT INTO 合同实际流转路径设置 (合同编号, 部门编号, 岗位编号, 决策权, 环节序号, 单级流转) VALUES ('HT2026-4503', 'D01', 'P0101', 1, 1, 0);
INSERT INTO 合同实际流转路径设置 (合同编号, 部门编号, 岗位编号, 决策权, 环节序号, 单级流转) VALUES ('HT2026-4503', 'D02', 'P0201', 1, 2, 0);
INSERT INTO 合同流转信息表 (合同编号, 环节序号, 部门编号, 岗位编号, 决策权, 意见, 日期, 同意, 审批人) VALUES ('HT2026-4503', 1, 'D01', 'P0101', 1, '同意', '2025-12-14 00:00:00', 1, '张明');
INSERT INTO 合同流转信息表 (合同编号, 环节序号, 部门编号, 岗位编号, 决策权, 意见, 日期, 同意, 审批人) VALUES ('HT2026-4503', 2, 'D02', 'P0201', 1, '同意', '2025-12-17 00:00:00', 1, '张明');
INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期) VALUES ((SELECT ID FROM 合同信息 WHERE 合同编号 = 'HT2026-4501'), (SELECT 室表.S_ID FROM 室表 INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'A1' AND 室表.室 = '104' AND 室表.结束日期 IS NULL), '2025-01-01 00:00:00');
INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期) VALUES ((SELECT ID FROM 合同信息 WHERE 合同编号 = 'HT2026-4502'), (SELECT 室表.S_ID FROM 室表 INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'B1' AND 室表.室 = '301' AND 室表.结束日期 IS NULL), '2025-01-01 00:00:00');
INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期) VALUES ((SELECT ID FROM 合同信息 WHERE 合同编号 = 'HT2026-4503'), (SELECT 室表.S_ID FROM 室表 INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'A2' AND 室表.室 = '202' AND 室表.结束日期 IS NULL), '2026-01-01 00:00:00');
INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期) VALUES ((SELECT ID FROM 合同信息 WHERE 合同编号 = 'HT2026-4503'), (SELECT 室表.S_ID FROM 室表 INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'B1' AND 室表.室 = '202' AND 室表.结束日期 IS NULL), '2026-01-01 00:00:00');
-- 晴廊汇总示例商行: 2025 paid and in arrears, 2026 paid month by month, July
-- paid in June, January 2027 paid in December 2025.
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, 收款方式) VALUES ('HT2026-4501', '01', '202511', 8000.00, '2025-11-05 00:00:00', '转账');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES ('HT2026-4501', '01', '202512', 8000.00);
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, 收款方式) VALUES ('HT2026-4501', '01', '202601', 8000.00, '2026-01-05 00:00:00', '转账');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, 收款方式) VALUES ('HT2026-4501', '01', '202602', 8000.00, '2026-02-05 00:00:00', '转账');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, 收款方式) VALUES ('HT2026-4501', '01', '202603', 8000.00, '2026-03-05 00:00:00', '转账');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, 收款方式) VALUES ('HT2026-4501', '01', '202604', 8000.00, '2026-04-05 00:00:00', '转账');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, 收款方式) VALUES ('HT2026-4501', '01', '202605', 8000.00, '2026-05-05 00:00:00', '转账');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, 收款方式) VALUES ('HT2026-4501', '01', '202606', 8000.00, '2026-06-05 00:00:00', '转账');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, 收款方式) VALUES ('HT2026-4501', '01', '202607', 8000.00, '2026-06-25 00:00:00', '转账');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES ('HT2026-4501', '01', '202608', 8000.00);
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, 收款方式) VALUES ('HT2026-4501', '01', '202701', 8000.00, '2025-12-20 00:00:00', '转账');
-- Property management: March paid and refunded in April; May settled and
-- adjusted without payment.
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, ZJ_TKRQ, 收款方式) VALUES ('HT2026-4501', '02', '202603', 1200.50, '2026-03-10 00:00:00', '2026-04-02 00:00:00', '现金');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_JZRQ, ZJ_TZRQ) VALUES ('HT2026-4501', '02', '202605', 1200.50, '2026-05-31 00:00:00', '2026-05-31 00:00:00');
-- 晴廊广场示例书店: December 2025 paid in January, February paid before the
-- year, April to June paid, August open, February 2027 paid in June.
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, 收款方式) VALUES ('HT2026-4502', '01', '202512', 6000.00, '2026-01-08 00:00:00', '转账');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, 收款方式) VALUES ('HT2026-4502', '01', '202602', 6000.00, '2025-12-28 00:00:00', '转账');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, 收款方式) VALUES ('HT2026-4502', '01', '202604', 6000.00, '2026-04-06 00:00:00', '转账');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, 收款方式) VALUES ('HT2026-4502', '01', '202605', 6000.00, '2026-05-06 00:00:00', '转账');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, 收款方式) VALUES ('HT2026-4502', '01', '202606', 6000.00, '2026-06-06 00:00:00', '转账');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES ('HT2026-4502', '01', '202608', 6000.00);
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, 收款方式) VALUES ('HT2026-4502', '01', '202702', 6000.00, '2026-06-20 00:00:00', '转账');
-- 晴廊双区示例商行: May and June paid on 1 June.
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, 收款方式) VALUES ('HT2026-4503', '01', '202605', 4500.75, '2026-06-01 00:00:00', '转账');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, 收款方式) VALUES ('HT2026-4503', '01', '202606', 4500.75, '2026-06-01 00:00:00', '转账');
