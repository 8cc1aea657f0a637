-- Large-owner collection (大额收款处理) in 晴廊广场: the lessee 金座贸易 with
-- two leases, HT2025-5001 over units of buildings B3 and B4 and HT2025-5002 in
-- B3, and the owner 金座投资 of three units in B1, each with open rows of one
-- item over 2025-2027 in unequal amounts: 物业管理费 (6 %) for the lessee,
-- 租金 (9 %) for the owner. A book of receipts (收据) for the no-print road;
-- the VAT book, the custom format and the month closing of the department
-- come from the other demo files.
INSERT INTO 客户信息 (客户编号, 流水号, 区域, 客户类别, 客户名称, 合同, 首次输入日期, 输入人) VALUES ('KH2024-000811', 811, '02', '单位', '金座贸易有限公司', 0, '2024-12-01 00:00:00', '张明');
INSERT INTO 合同信息 (合同编号, 流水号, 区域代号, 合同类型, 合同名称, 对方单位, 座落, 起租日期, 终止日期, 合同状态, 流转结束日期, 流转通过, 合同签订日期, 对应部门, 提交日期, 客户编号) VALUES ('HT2025-5001', 5001, '02', '01', '房屋租赁合同', '金座贸易有限公司', '[广场南街6号]101，[广场南街8号]101', '2025-01-01 00:00:00', '2027-12-31 00:00:00', '履行中', '2024-12-20 00:00:00', 1, '2024-12-20 00:00:00', 'D01', '2024-12-15 00:00:00', 'KH2024-000811');
INSERT INTO 合同实际流转路径设置 (合同编号, 部门编号, 岗位编号, 决策权, 环节序号, 单级流转) VALUES ('HT2025-5001', 'D01', 'P0101', 1, 1, 0);
INSERT INTO 合同实际流转路径设置 (合同编号, 部门编号, 岗位编号, 决策权, 环节序号, 单级流转) VALUES ('HT2025-5001', 'D02', 'P0201', 1, 2, 0);
INSERT INTO 合同流转信息表 (合同编号, 环节序号, 部门编号, 岗位编号, 决策权, 意见, 日期, 同意, 审批人) VALUES ('HT2025-5001', 1, 'D01', 'P0101', 1, '同意', '2024-12-17 00:00:00', 1, '张明');
INSERT INTO 合同流转信息表 (合同编号, 环节序号, 部门编号, 岗位编号, 决策权, 意见, 日期, 同意, 审批人) VALUES ('HT2025-5001', 2, 'D02', 'P0201', 1, '同意', '2024-12-20 00:00:00', 1, '张明');
INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期) VALUES ((SELECT ID FROM 合同信息 WHERE 合同编号 = 'HT2025-5001'), (SELECT 室表.S_ID FROM 室表 INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'B3' AND 室表.室 = '101' AND 室表.结束日期 IS NULL), '2025-01-01 00:00:00');
INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期) VALUES ((SELECT ID FROM 合同信息 WHERE 合同编号 = 'HT2025-5001'), (SELECT 室表.S_ID FROM 室表 INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'B4' AND 室表.室 = '101' AND 室表.结束日期 IS NULL), '2025-01-01 00:00:00');
INSERT INTO 合同信息 (合同编号, 流水号, 区域代号, 合同类型, 合同名称, 对方单位, 座落, 起租日期, 终止日期, 合同状态, 流转结束日期, 流转通过, 合同签订日期, 对应部门, 提交日期, 客户编号) VALUES ('HT2025-5002', 5002, '02', '01', '房屋租赁合同', '金座贸易有限公司', '广场南街6号102', '2025-01-01 00:00:00', '2027-12-31 00:00:00', '履行中', '2024-12-20 00:00:00', 1, '2024-12-20 00:00:00', 'D01', '2024-12-15 00:00:00', 'KH2024-000811');
INSERT INTO 合同实际流转路径设置 (合同编号, 部门编号, 岗位编号, 决策权, 环节序号, 单级流转) VALUES ('HT2025-5002', 'D01', 'P0101', 1, 1, 0);
INSERT INTO 合同实际流转路径设置 (合同编号, 部门编号, 岗位编号, 决策权, 环节序号, 单级流转) VALUES ('HT2025-5002', 'D02', 'P0201', 1, 2, 0);
INSERT INTO 合同流转信息表 (合同编号, 环节序号, 部门编号, 岗位编号, 决策权, 意见, 日期, 同意, 审批人) VALUES ('HT2025-5002', 1, 'D01', 'P0101', 1, '同意', '2024-12-17 00:00:00', 1, '张明');
INSERT INTO 合同流转信息表 (合同编号, 环节序号, 部门编号, 岗位编号, 决策权, 意见, 日期, 同意, 审批人) VALUES ('HT2025-5002', 2, 'D02', 'P0201', 1, '同意', '2024-12-20 00:00:00', 1, '张明');
INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期) VALUES ((SELECT ID FROM 合同信息 WHERE 合同编号 = 'HT2025-5002'), (SELECT 室表.S_ID FROM 室表 INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'B3' AND 室表.室 = '102' AND 室表.结束日期 IS NULL), '2025-01-01 00:00:00');
INSERT INTO 业主信息 (区域, 业主编号, 流水号, 业主姓名, 联系人, 联系电话, 终止) VALUES ('02', 'YZ5001', 5001, '金座投资有限公司', '周敏', '0571-88005001', 0);
INSERT INTO 业主表 (S_ID, 姓名, 进户日期, 开始收费日期, 业主编号, 说明) VALUES ((SELECT 室表.S_ID FROM 室表 INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'B1' AND 室表.室 = '301' AND 室表.结束日期 IS NULL), '金座投资有限公司', '2025-01-01 00:00:00', '2025-01-01 00:00:00', 'YZ5001', '新进户');
INSERT INTO 业主表 (S_ID, 姓名, 进户日期, 开始收费日期, 业主编号, 说明) VALUES ((SELECT 室表.S_ID FROM 室表 INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'B1' AND 室表.室 = '302' AND 室表.结束日期 IS NULL), '金座投资有限公司', '2025-01-01 00:00:00', '2025-01-01 00:00:00', 'YZ5001', '新进户');
INSERT INTO 业主表 (S_ID, 姓名, 进户日期, 开始收费日期, 业主编号, 说明) VALUES ((SELECT 室表.S_ID FROM 室表 INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'B1' AND 室表.室 = '303' AND 室表.结束日期 IS NULL), '金座投资有限公司', '2025-01-01 00:00:00', '2025-01-01 00:00:00', 'YZ5001', '新进户');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_JE, GYD, 备注) VALUES ('HT2025-5001', '02', '202501', '202501', 3280.00, '02', '大额收款演示');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_JE, GYD, 备注) VALUES ('HT2025-5001', '02', '202504', '202504', 3280.00, '02', '大额收款演示');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_JE, GYD, 备注) VALUES ('HT2025-5001', '02', '202507', '202507', 3412.50, '02', '大额收款演示');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_JE, GYD, 备注) VALUES ('HT2025-5001', '02', '202510', '202510', 3412.50, '02', '大额收款演示');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_JE, GYD, 备注) VALUES ('HT2025-5001', '02', '202601', '202601', 3500.00, '02', '大额收款演示');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_JE, GYD, 备注) VALUES ('HT2025-5001', '02', '202604', '202604', 3500.00, '02', '大额收款演示');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_JE, GYD, 备注) VALUES ('HT2025-5001', '02', '202607', '202607', 3650.80, '02', '大额收款演示');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_JE, GYD, 备注) VALUES ('HT2025-5001', '02', '202610', '202610', 3650.80, '02', '大额收款演示');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_JE, GYD, 备注) VALUES ('HT2025-5001', '02', '202701', '202701', 3720.00, '02', '大额收款演示');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_JE, GYD, 备注) VALUES ('HT2025-5001', '02', '202704', '202704', 3720.00, '02', '大额收款演示');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_JE, GYD, 备注) VALUES ('HT2025-5001', '02', '202707', '202707', 3800.00, '02', '大额收款演示');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_JE, GYD, 备注) VALUES ('HT2025-5001', '02', '202710', '202710', 3888.88, '02', '大额收款演示');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_JE, GYD, 备注) VALUES ('HT2025-5002', '02', '202501', '202501', 1150.00, '02', '大额收款演示');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_JE, GYD, 备注) VALUES ('HT2025-5002', '02', '202504', '202504', 1150.00, '02', '大额收款演示');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_JE, GYD, 备注) VALUES ('HT2025-5002', '02', '202507', '202507', 1198.60, '02', '大额收款演示');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_JE, GYD, 备注) VALUES ('HT2025-5002', '02', '202510', '202510', 1198.60, '02', '大额收款演示');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_JE, GYD, 备注) VALUES ('HT2025-5002', '02', '202601', '202601', 1250.00, '02', '大额收款演示');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_JE, GYD, 备注) VALUES ('HT2025-5002', '02', '202604', '202604', 1250.00, '02', '大额收款演示');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_JE, GYD, 备注) VALUES ('HT2025-5002', '02', '202607', '202607', 1302.40, '02', '大额收款演示');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_JE, GYD, 备注) VALUES ('HT2025-5002', '02', '202610', '202610', 1302.40, '02', '大额收款演示');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_JE, GYD, 备注) VALUES ('HT2025-5002', '02', '202701', '202701', 1360.00, '02', '大额收款演示');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_JE, GYD, 备注) VALUES ('HT2025-5002', '02', '202704', '202704', 1360.00, '02', '大额收款演示');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_JE, GYD, 备注) VALUES ('HT2025-5002', '02', '202707', '202707', 1420.00, '02', '大额收款演示');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_JE, GYD, 备注) VALUES ('HT2025-5002', '02', '202710', '202710', 1480.00, '02', '大额收款演示');
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_JE, GYD, 备注) VALUES ((SELECT ZH_ID FROM 业主表 WHERE 业主编号 = 'YZ5001' AND S_ID = (SELECT 室表.S_ID FROM 室表 INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'B1' AND 室表.室 = '301' AND 室表.结束日期 IS NULL)), '01', '202507', '202507', 2000.00, '02', '大额收款演示');
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_JE, GYD, 备注) VALUES ((SELECT ZH_ID FROM 业主表 WHERE 业主编号 = 'YZ5001' AND S_ID = (SELECT 室表.S_ID FROM 室表 INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'B1' AND 室表.室 = '301' AND 室表.结束日期 IS NULL)), '01', '202510', '202510', 2037.25, '02', '大额收款演示');
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_JE, GYD, 备注) VALUES ((SELECT ZH_ID FROM 业主表 WHERE 业主编号 = 'YZ5001' AND S_ID = (SELECT 室表.S_ID FROM 室表 INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'B1' AND 室表.室 = '301' AND 室表.结束日期 IS NULL)), '01', '202601', '202601', 2074.50, '02', '大额收款演示');
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_JE, GYD, 备注) VALUES ((SELECT ZH_ID FROM 业主表 WHERE 业主编号 = 'YZ5001' AND S_ID = (SELECT 室表.S_ID FROM 室表 INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'B1' AND 室表.室 = '301' AND 室表.结束日期 IS NULL)), '01', '202604', '202604', 2111.75, '02', '大额收款演示');
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_JE, GYD, 备注) VALUES ((SELECT ZH_ID FROM 业主表 WHERE 业主编号 = 'YZ5001' AND S_ID = (SELECT 室表.S_ID FROM 室表 INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'B1' AND 室表.室 = '301' AND 室表.结束日期 IS NULL)), '01', '202607', '202607', 2149.00, '02', '大额收款演示');
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_JE, GYD, 备注) VALUES ((SELECT ZH_ID FROM 业主表 WHERE 业主编号 = 'YZ5001' AND S_ID = (SELECT 室表.S_ID FROM 室表 INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'B1' AND 室表.室 = '301' AND 室表.结束日期 IS NULL)), '01', '202610', '202610', 2186.25, '02', '大额收款演示');
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_JE, GYD, 备注) VALUES ((SELECT ZH_ID FROM 业主表 WHERE 业主编号 = 'YZ5001' AND S_ID = (SELECT 室表.S_ID FROM 室表 INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'B1' AND 室表.室 = '301' AND 室表.结束日期 IS NULL)), '01', '202701', '202701', 2223.50, '02', '大额收款演示');
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_JE, GYD, 备注) VALUES ((SELECT ZH_ID FROM 业主表 WHERE 业主编号 = 'YZ5001' AND S_ID = (SELECT 室表.S_ID FROM 室表 INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'B1' AND 室表.室 = '301' AND 室表.结束日期 IS NULL)), '01', '202704', '202704', 2260.75, '02', '大额收款演示');
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_JE, GYD, 备注) VALUES ((SELECT ZH_ID FROM 业主表 WHERE 业主编号 = 'YZ5001' AND S_ID = (SELECT 室表.S_ID FROM 室表 INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'B1' AND 室表.室 = '302' AND 室表.结束日期 IS NULL)), '01', '202507', '202507', 2125.50, '02', '大额收款演示');
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_JE, GYD, 备注) VALUES ((SELECT ZH_ID FROM 业主表 WHERE 业主编号 = 'YZ5001' AND S_ID = (SELECT 室表.S_ID FROM 室表 INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'B1' AND 室表.室 = '302' AND 室表.结束日期 IS NULL)), '01', '202510', '202510', 2162.75, '02', '大额收款演示');
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_JE, GYD, 备注) VALUES ((SELECT ZH_ID FROM 业主表 WHERE 业主编号 = 'YZ5001' AND S_ID = (SELECT 室表.S_ID FROM 室表 INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'B1' AND 室表.室 = '302' AND 室表.结束日期 IS NULL)), '01', '202601', '202601', 2200.00, '02', '大额收款演示');
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_JE, GYD, 备注) VALUES ((SELECT ZH_ID FROM 业主表 WHERE 业主编号 = 'YZ5001' AND S_ID = (SELECT 室表.S_ID FROM 室表 INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'B1' AND 室表.室 = '302' AND 室表.结束日期 IS NULL)), '01', '202604', '202604', 2237.25, '02', '大额收款演示');
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_JE, GYD, 备注) VALUES ((SELECT ZH_ID FROM 业主表 WHERE 业主编号 = 'YZ5001' AND S_ID = (SELECT 室表.S_ID FROM 室表 INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'B1' AND 室表.室 = '302' AND 室表.结束日期 IS NULL)), '01', '202607', '202607', 2274.50, '02', '大额收款演示');
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_JE, GYD, 备注) VALUES ((SELECT ZH_ID FROM 业主表 WHERE 业主编号 = 'YZ5001' AND S_ID = (SELECT 室表.S_ID FROM 室表 INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'B1' AND 室表.室 = '302' AND 室表.结束日期 IS NULL)), '01', '202610', '202610', 2311.75, '02', '大额收款演示');
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_JE, GYD, 备注) VALUES ((SELECT ZH_ID FROM 业主表 WHERE 业主编号 = 'YZ5001' AND S_ID = (SELECT 室表.S_ID FROM 室表 INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'B1' AND 室表.室 = '302' AND 室表.结束日期 IS NULL)), '01', '202701', '202701', 2349.00, '02', '大额收款演示');
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_JE, GYD, 备注) VALUES ((SELECT ZH_ID FROM 业主表 WHERE 业主编号 = 'YZ5001' AND S_ID = (SELECT 室表.S_ID FROM 室表 INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'B1' AND 室表.室 = '302' AND 室表.结束日期 IS NULL)), '01', '202704', '202704', 2386.25, '02', '大额收款演示');
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_JE, GYD, 备注) VALUES ((SELECT ZH_ID FROM 业主表 WHERE 业主编号 = 'YZ5001' AND S_ID = (SELECT 室表.S_ID FROM 室表 INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'B1' AND 室表.室 = '303' AND 室表.结束日期 IS NULL)), '01', '202507', '202507', 2251.00, '02', '大额收款演示');
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_JE, GYD, 备注) VALUES ((SELECT ZH_ID FROM 业主表 WHERE 业主编号 = 'YZ5001' AND S_ID = (SELECT 室表.S_ID FROM 室表 INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'B1' AND 室表.室 = '303' AND 室表.结束日期 IS NULL)), '01', '202510', '202510', 2288.25, '02', '大额收款演示');
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_JE, GYD, 备注) VALUES ((SELECT ZH_ID FROM 业主表 WHERE 业主编号 = 'YZ5001' AND S_ID = (SELECT 室表.S_ID FROM 室表 INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'B1' AND 室表.室 = '303' AND 室表.结束日期 IS NULL)), '01', '202601', '202601', 2325.50, '02', '大额收款演示');
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_JE, GYD, 备注) VALUES ((SELECT ZH_ID FROM 业主表 WHERE 业主编号 = 'YZ5001' AND S_ID = (SELECT 室表.S_ID FROM 室表 INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'B1' AND 室表.室 = '303' AND 室表.结束日期 IS NULL)), '01', '202604', '202604', 2362.75, '02', '大额收款演示');
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_JE, GYD, 备注) VALUES ((SELECT ZH_ID FROM 业主表 WHERE 业主编号 = 'YZ5001' AND S_ID = (SELECT 室表.S_ID FROM 室表 INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'B1' AND 室表.室 = '303' AND 室表.结束日期 IS NULL)), '01', '202607', '202607', 2400.00, '02', '大额收款演示');
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_JE, GYD, 备注) VALUES ((SELECT ZH_ID FROM 业主表 WHERE 业主编号 = 'YZ5001' AND S_ID = (SELECT 室表.S_ID FROM 室表 INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'B1' AND 室表.室 = '303' AND 室表.结束日期 IS NULL)), '01', '202610', '202610', 2437.25, '02', '大额收款演示');
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_JE, GYD, 备注) VALUES ((SELECT ZH_ID FROM 业主表 WHERE 业主编号 = 'YZ5001' AND S_ID = (SELECT 室表.S_ID FROM 室表 INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'B1' AND 室表.室 = '303' AND 室表.结束日期 IS NULL)), '01', '202701', '202701', 2474.50, '02', '大额收款演示');
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_JE, GYD, 备注) VALUES ((SELECT ZH_ID FROM 业主表 WHERE 业主编号 = 'YZ5001' AND S_ID = (SELECT 室表.S_ID FROM 室表 INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'B1' AND 室表.室 = '303' AND 室表.结束日期 IS NULL)), '01', '202704', '202704', 2511.75, '02', '大额收款演示');
INSERT INTO 票据入库单 (入库单编号, 票据类型编号, 入库日期, 起始编号, 终止编号, 张数, 入库人) VALUES ('DY2026-01', '03', '{today-10}', '00005001', '00005005', 5, '李华');
INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号, 领用日期, 领用人) VALUES ('LY2026-DY1', 'D01', '{today-9}', '李华');
INSERT INTO 票据领用清单 (领用记录编号, 入库单编号, 核销日期, 归还日期) VALUES ('LY2026-DY1', 'DY2026-01', NULL, NULL);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号) VALUES ('DY2026-01', '00005001', 5001);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号) VALUES ('DY2026-01', '00005002', 5002);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号) VALUES ('DY2026-01', '00005003', 5003);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号) VALUES ('DY2026-01', '00005004', 5004);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号) VALUES ('DY2026-01', '00005005', 5005);
-- Signed on the day their approval ended, and in effect from then, as
-- 合同签订 with immediate effect writes them.
UPDATE 合同信息 SET 合同签订日期 = 流转结束日期 WHERE 合同编号 IN ('HT2025-5001', 'HT2025-5002') AND 合同签订日期 IS NULL;
UPDATE 合同信息 SET 合同生效日期 = 合同签订日期 WHERE 合同编号 IN ('HT2025-5001', 'HT2025-5002') AND 合同生效日期 IS NULL;
