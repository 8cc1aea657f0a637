-- Arrears by billing year: two lease contracts of 晴廊中心 with rent and
-- property management rows from 2023 on; as at 2026-06-15 they hold arrears
-- in every bucket, a row paid at 15:00 on that day, a row adjusted before
-- it, a row paid after it, and a later month that is not yet due. The fixed
-- charges give the detail list its 收费标准 and 起始时间.
INSERT INTO 客户信息 (客户编号, 流水号, 区域, 客户类别, 客户名称, 合同, 首次输入日期, 输入人) VALUES ('KH2022-000806', 806, '01', '单位', '晴廊欠费示例商行', 0, '2022-12-01 00:00:00', '张明');
INSERT INTO 合同信息 (合同编号, 流水号, 区域代号, 合同类型, 合同名称, 对方单位, 座落, 合同金额, 起租日期, 终止日期, 合同状态, 对应部门, 提交日期, 流转结束日期, 流转通过, 客户编号) VALUES ('HT2023-0901', 901, '01', '01', '房屋租赁合同', '晴廊欠费示例商行', '晴廊路88号C座301', 120000.00, '2023-01-01 00:00:00', '2029-12-31 00:00:00', '履行中', 'D01', '2022-12-12 00:00:00', '2022-12-17 00:00:00', 1, 'KH2022-000806');
INSERT INTO 合同实际流转路径设置 (合同编号, 部门编号, 岗位编号, 决策权, 环节序号, 单级流转) VALUES ('HT2023-0901', 'D01', 'P0101', 1, 1, 0);
INSERT INTO 合同实际流转路径设置 (合同编号, 部门编号, 岗位编号, 决策权, 环节序号, 单级流转) VALUES ('HT2023-0901', 'D02', 'P0201', 1, 2, 0);
INSERT INTO 合同流转信息表 (合同编号, 环节序号, 部门编号, 岗位编号, 决策权, 意见, 日期, 同意, 审批人) VALUES ('HT2023-0901', 1, 'D01', 'P0101', 1, '同意', '2022-12-14 00:00:00', 1, '张明');
INSERT INTO 合同流转信息表 (合同编号, 环节序号, 部门编号, 岗位编号, 决策权, 意见, 日期, 同意, 审批人) VALUES ('HT2023-0901', 2, 'D02', 'P0201', 1, '同意', '2022-12-17 00:00:00', 1, '张明');
INSERT INTO 客户信息 (客户编号, 流水号, 区域, 客户类别, 客户名称, 合同, 首次输入日期, 输入人) VALUES ('KH2022-000807', 807, '01', '单位', '晴廊旧账餐饮店', 0, '2022-12-01 00:00:00', '张明');
INSERT INTO 合同信息 (合同编号, 流水号, 区域代号, 合同类型, 合同名称, 对方单位, 座落, 合同金额, 起租日期, 终止日期, 合同状态, 对应部门, 提交日期, 流转结束日期, 流转通过, 客户编号, 合同中止日期) VALUES ('HT2023-0902', 902, '01', '01', '房屋租赁合同', '晴廊旧账餐饮店', '晴廊路88号C座302', 60000.00, '2023-01-01 00:00:00', '2025-12-31 00:00:00', '已中止', 'D01', '2022-12-12 00:00:00', '2022-12-17 00:00:00', 1, 'KH2022-000807', '2025-12-31 00:00:00');
INSERT INTO 合同实际流转路径设置 (合同编号, 部门编号, 岗位编号, 决策权, 环节序号, 单级流转) VALUES ('HT2023-0902', 'D01', 'P0101', 1, 1, 0);
INSERT INTO 合同实际流转路径设置 (合同编号, 部门编号, 岗位编号, 决策权, 环节序号, 单级流转) VALUES ('HT2023-0902', 'D02', 'P0201', 1, 2, 0);
INSERT INTO 合同流转信息表 (合同编号, 环节序号, 部门编号, 岗位编号, 决策权, 意见, 日期, 同意, 审批人) VALUES ('HT2023-0902', 1, 'D01', 'P0101', 1, '同意', '2022-12-14 00:00:00', 1, '张明');
INSERT INTO 合同流转信息表 (合同编号, 环节序号, 部门编号, 岗位编号, 决策权, 意见, 日期, 同意, 审批人) VALUES ('HT2023-0902', 2, 'D02', 'P0201', 1, '同意', '2022-12-17 00:00:00', 1, '张明');
INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 收费项目名称, 起始日期, 终止日期, 固定金额, 计费间隔, 计费日期) VALUES ('HT2023-0901', '01', '租金', '2023-01-01 00:00:00', '2025-12-31 00:00:00', 9000.00, 1, 1);
INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 收费项目名称, 起始日期, 终止日期, 固定金额, 计费间隔, 计费日期) VALUES ('HT2023-0901', '01', '租金', '2026-01-01 00:00:00', '2029-12-31 00:00:00', 10000.00, 1, 1);
INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 收费项目名称, 起始日期, 终止日期, 固定金额, 计费间隔, 计费日期) VALUES ('HT2023-0902', '01', '租金', '2023-01-01 00:00:00', '2025-12-31 00:00:00', 5000.00, 1, 1);
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES ('HT2023-0901', '01', '202312', 9000.00);
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, 收款方式) VALUES ('HT2023-0901', '01', '202405', 9000.00, '2026-06-20 10:00:00', '转账');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_TZRQ) VALUES ('HT2023-0901', '01', '202511', 9000.00, '2026-06-10 00:00:00');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES ('HT2023-0901', '01', '202510', 9000.00);
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, 收款方式) VALUES ('HT2023-0901', '01', '202606', 10000.00, '2026-06-15 15:00:00', '现金');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES ('HT2023-0901', '01', '202601', 10000.00);
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES ('HT2023-0901', '01', '202607', 10000.00);
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES ('HT2023-0901', '02', '202602', 1500.00);
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES ('HT2023-0902', '01', '202310', 5000.00);
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES ('HT2023-0902', '01', '202411', 5000.00);
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, 收款方式) VALUES ('HT2023-0902', '01', '202512', 5000.00, '2026-01-05 09:30:00', '转账');
-- Advances of HT2023-0901 as at 2026-06-15: paid in May for later months, one
-- paid at 10:00 on the day, one refunded and one adjusted after the day.
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, 收款方式) VALUES ('HT2023-0901', '02', '202608', 1500.00, '2026-05-01 00:00:00', '转账');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, ZJ_TZRQ, 收款方式) VALUES ('HT2023-0901', '02', '202612', 1500.00, '2026-05-01 00:00:00', '2026-06-16 00:00:00', '转账');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, 收款方式) VALUES ('HT2023-0901', '02', '202701', 1500.00, '2026-06-15 10:00:00', '现金');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, ZJ_TKRQ, 收款方式) VALUES ('HT2023-0901', '02', '202801', 1500.00, '2026-06-01 00:00:00', '2026-06-05 00:00:00', '转账');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, 收款方式) VALUES ('HT2023-0901', '02', '202901', 1500.00, '2026-06-01 00:00:00', '转账');
-- Advances of owner YZ0001 (A1-101) for 2027, paid before 2026-06-15.
INSERT INTO WYZJ (ZH_ID, 业主编号, ZJ_LX, ZJ_CNY, ZJ_JE, 收费部门, ZJ_SKRQ, 收款方式) VALUES ((SELECT 业主表.ZH_ID FROM 业主表 INNER JOIN 室表 ON 业主表.S_ID = 室表.S_ID INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'A1' AND 室表.室 = '101' AND 业主表.业主编号 = 'YZ0001'), 'YZ0001', '02', '202701', 1197, 'D01', '2026-05-20 00:00:00', '转账');
INSERT INTO WYZJ (ZH_ID, 业主编号, ZJ_LX, ZJ_CNY, ZJ_JE, 收费部门, ZJ_SKRQ, 收款方式) VALUES ((SELECT 业主表.ZH_ID FROM 业主表 INNER JOIN 室表 ON 业主表.S_ID = 室表.S_ID INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'A1' AND 室表.室 = '101' AND 业主表.业主编号 = 'YZ0001'), 'YZ0001', '02', '202702', 1197, 'D01', '2026-05-20 00:00:00', '转账');
-- The per-contract arrears and collections (欠收与溢收): HT2023-0901 lets a
-- unit in each of A1 and A2 and still gives one line per item; HT2023-0903
-- was stopped (已中止) in 2026 and holds a row settled in its own month (left
-- out), a row settled two months later (still owed) and one paid in advance.
INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期) VALUES ((SELECT ID FROM 合同信息 WHERE 合同编号 = 'HT2023-0901'), (SELECT 室表.S_ID FROM 室表 INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'A1' AND 室表.室 = '203' AND 室表.结束日期 IS NULL), '2023-01-01 00:00:00');
INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期) VALUES ((SELECT ID FROM 合同信息 WHERE 合同编号 = 'HT2023-0901'), (SELECT 室表.S_ID FROM 室表 INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'A2' AND 室表.室 = '102' AND 室表.结束日期 IS NULL), '2023-01-01 00:00:00');
INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期, 终止日期) VALUES ((SELECT ID FROM 合同信息 WHERE 合同编号 = 'HT2023-0902'), (SELECT 室表.S_ID FROM 室表 INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'A1' AND 室表.室 = '204' AND 室表.结束日期 IS NULL), '2023-01-01 00:00:00', '2025-12-31 00:00:00');
INSERT INTO 客户信息 (客户编号, 流水号, 区域, 客户类别, 客户名称, 合同, 首次输入日期, 输入人) VALUES ('KH2023-000808', 808, '01', '单位', '晴廊中止示例书店', 0, '2023-06-01 00:00:00', '张明');
INSERT INTO 合同信息 (合同编号, 流水号, 区域代号, 合同类型, 合同名称, 对方单位, 座落, 面积, 合同金额, 起租日期, 终止日期, 合同中止日期, 合同状态, 对应部门, 提交日期, 流转结束日期, 流转通过, 客户编号) VALUES ('HT2023-0903', 903, '01', '01', '房屋租赁合同', '晴廊中止示例书店', '晴廊路88号A座104', 85.5, 72000.00, '2023-07-01 00:00:00', '2027-06-30 00:00:00', '2026-06-30 00:00:00', '已中止', 'D01', '2023-06-11 00:00:00', '2023-06-16 00:00:00', 1, 'KH2023-000808');
INSERT INTO 合同实际流转路径设置 (合同编号, 部门编号, 岗位编号, 决策权, 环节序号, 单级流转) VALUES ('HT2023-0903', 'D01', 'P0101', 1, 1, 0);
INSERT INTO 合同实际流转路径设置 (合同编号, 部门编号, 岗位编号, 决策权, 环节序号, 单级流转) VALUES ('HT2023-0903', 'D02', 'P0201', 1, 2, 0);
INSERT INTO 合同流转信息表 (合同编号, 环节序号, 部门编号, 岗位编号, 决策权, 意见, 日期, 同意, 审批人) VALUES ('HT2023-0903', 1, 'D01', 'P0101', 1, '同意', '2023-06-13 00:00:00', 1, '张明');
INSERT INTO 合同流转信息表 (合同编号, 环节序号, 部门编号, 岗位编号, 决策权, 意见, 日期, 同意, 审批人) VALUES ('HT2023-0903', 2, 'D02', 'P0201', 1, '同意', '2023-06-16 00:00:00', 1, '张明');
INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期, 终止日期) VALUES ((SELECT ID FROM 合同信息 WHERE 合同编号 = 'HT2023-0903'), (SELECT 室表.S_ID FROM 室表 INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'A1' AND 室表.室 = '104' AND 室表.结束日期 IS NULL), '2023-07-01 00:00:00', '2026-06-30 00:00:00');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES ('HT2023-0903', '01', '202603', 3000.00);
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES ('HT2023-0903', '01', '202604', 3000.00);
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_JZRQ) VALUES ('HT2023-0903', '01', '202605', 3000.00, '2026-05-20 00:00:00');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_JZRQ) VALUES ('HT2023-0903', '01', '202602', 3000.00, '2026-04-01 00:00:00');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, 收款方式) VALUES ('HT2023-0903', '01', '202606', 3000.00, '2026-06-15 15:00:00', '现金');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, 收款方式) VALUES ('HT2023-0903', '01', '202607', 3000.00, '2026-05-10 00:00:00', '转账');
