-- Payment notices and dunning for office 01 (晴廊中心): five contracts in
-- 晴廊路88号A座 with rent segments due now (monthly, and quarterly from this
-- month), open, paid and already noticed rows, a terminated contract, an
-- overdue contract with units in A座 and B座, a covering segment without
-- receivables; parking arrears in the garage P1; an owner's arrears; and the
-- two dunning print formats of 商管一部.
-- The lessees, so that the units show as let.
INSERT INTO 客户信息 (客户编号, 区域, 客户类别, 客户名称, 首次输入日期, 输入人) VALUES ('KH2026-T01', '01', '单位', '晴廊文创工作室', '{today-300}', '1001');
INSERT INTO 客户信息 (客户编号, 区域, 客户类别, 客户名称, 首次输入日期, 输入人) VALUES ('KH2026-T02', '01', '单位', '晴廊咖啡有限公司', '{today-300}', '1001');
INSERT INTO 客户信息 (客户编号, 区域, 客户类别, 客户名称, 首次输入日期, 输入人) VALUES ('KH2026-T03', '01', '单位', '晴廊书店', '{today-300}', '1001');
INSERT INTO 客户信息 (客户编号, 区域, 客户类别, 客户名称, 首次输入日期, 输入人) VALUES ('KH2026-T04', '01', '单位', '晴廊健身会所', '{today-300}', '1001');
INSERT INTO 客户信息 (客户编号, 区域, 客户类别, 客户名称, 首次输入日期, 输入人) VALUES ('KH2026-T05', '01', '单位', '晴廊设计室', '{today-300}', '1001');
INSERT INTO 合同信息 (合同编号, 区域代号, 合同类型, 合同名称, 对方单位, 客户编号, 座落, 面积, 起租日期, 终止日期, 合同状态, 合同中止日期, 对应部门, 提交日期, 流转结束日期, 流转通过) VALUES ('HT2026-T01', '01', '01', '房屋租赁合同', '晴廊文创工作室', 'KH2026-T01', '[晴廊路88号A座]301', 60.00, '{today-200}', '{today+530}', '履行中', NULL, 'D01', '{today-220}', '{today-215}', 1);
INSERT INTO 合同实际流转路径设置 (合同编号, 部门编号, 岗位编号, 决策权, 环节序号, 单级流转) VALUES ('HT2026-T01', 'D01', 'P0101', 1, 1, 0);
INSERT INTO 合同实际流转路径设置 (合同编号, 部门编号, 岗位编号, 决策权, 环节序号, 单级流转) VALUES ('HT2026-T01', 'D02', 'P0201', 1, 2, 0);
INSERT INTO 合同流转信息表 (合同编号, 环节序号, 部门编号, 岗位编号, 决策权, 意见, 日期, 同意, 审批人) VALUES ('HT2026-T01', 1, 'D01', 'P0101', 1, '同意', '{today-218}', 1, '张明');
INSERT INTO 合同流转信息表 (合同编号, 环节序号, 部门编号, 岗位编号, 决策权, 意见, 日期, 同意, 审批人) VALUES ('HT2026-T01', 2, 'D02', 'P0201', 1, '同意', '{today-215}', 1, '张明');
INSERT INTO 合同信息 (合同编号, 区域代号, 合同类型, 合同名称, 对方单位, 客户编号, 座落, 面积, 起租日期, 终止日期, 合同状态, 合同中止日期, 对应部门, 提交日期, 流转结束日期, 流转通过) VALUES ('HT2026-T02', '01', '01', '房屋租赁合同', '晴廊咖啡有限公司', 'KH2026-T02', '[晴廊路88号A座]305', 85.00, '{today-200}', '{today+530}', '履行中', NULL, 'D01', '{today-220}', '{today-215}', 1);
INSERT INTO 合同实际流转路径设置 (合同编号, 部门编号, 岗位编号, 决策权, 环节序号, 单级流转) VALUES ('HT2026-T02', 'D01', 'P0101', 1, 1, 0);
INSERT INTO 合同实际流转路径设置 (合同编号, 部门编号, 岗位编号, 决策权, 环节序号, 单级流转) VALUES ('HT2026-T02', 'D02', 'P0201', 1, 2, 0);
INSERT INTO 合同流转信息表 (合同编号, 环节序号, 部门编号, 岗位编号, 决策权, 意见, 日期, 同意, 审批人) VALUES ('HT2026-T02', 1, 'D01', 'P0101', 1, '同意', '{today-218}', 1, '张明');
INSERT INTO 合同流转信息表 (合同编号, 环节序号, 部门编号, 岗位编号, 决策权, 意见, 日期, 同意, 审批人) VALUES ('HT2026-T02', 2, 'D02', 'P0201', 1, '同意', '{today-215}', 1, '张明');
INSERT INTO 合同信息 (合同编号, 区域代号, 合同类型, 合同名称, 对方单位, 客户编号, 座落, 面积, 起租日期, 终止日期, 合同状态, 合同中止日期, 对应部门, 提交日期, 流转结束日期, 流转通过) VALUES ('HT2026-T03', '01', '01', '房屋租赁合同', '晴廊书店', 'KH2026-T03', '[晴廊路88号A座]205', 40.00, '{today-300}', '{today+430}', '已中止', '{today-20}', 'D01', '{today-320}', '{today-315}', 1);
INSERT INTO 合同实际流转路径设置 (合同编号, 部门编号, 岗位编号, 决策权, 环节序号, 单级流转) VALUES ('HT2026-T03', 'D01', 'P0101', 1, 1, 0);
INSERT INTO 合同实际流转路径设置 (合同编号, 部门编号, 岗位编号, 决策权, 环节序号, 单级流转) VALUES ('HT2026-T03', 'D02', 'P0201', 1, 2, 0);
INSERT INTO 合同流转信息表 (合同编号, 环节序号, 部门编号, 岗位编号, 决策权, 意见, 日期, 同意, 审批人) VALUES ('HT2026-T03', 1, 'D01', 'P0101', 1, '同意', '{today-318}', 1, '张明');
INSERT INTO 合同流转信息表 (合同编号, 环节序号, 部门编号, 岗位编号, 决策权, 意见, 日期, 同意, 审批人) VALUES ('HT2026-T03', 2, 'D02', 'P0201', 1, '同意', '{today-315}', 1, '张明');
INSERT INTO 合同信息 (合同编号, 区域代号, 合同类型, 合同名称, 对方单位, 客户编号, 座落, 面积, 起租日期, 终止日期, 合同状态, 合同中止日期, 对应部门, 提交日期, 流转结束日期, 流转通过) VALUES ('HT2026-T04', '01', '01', '房屋租赁合同', '晴廊健身会所', 'KH2026-T04', '[晴廊路88号A座]304，[晴廊路88号B座]101', 150.00, '{today-400}', '{today-10}', '履行中', NULL, 'D01', '{today-420}', '{today-415}', 1);
INSERT INTO 合同实际流转路径设置 (合同编号, 部门编号, 岗位编号, 决策权, 环节序号, 单级流转) VALUES ('HT2026-T04', 'D01', 'P0101', 1, 1, 0);
INSERT INTO 合同实际流转路径设置 (合同编号, 部门编号, 岗位编号, 决策权, 环节序号, 单级流转) VALUES ('HT2026-T04', 'D02', 'P0201', 1, 2, 0);
INSERT INTO 合同流转信息表 (合同编号, 环节序号, 部门编号, 岗位编号, 决策权, 意见, 日期, 同意, 审批人) VALUES ('HT2026-T04', 1, 'D01', 'P0101', 1, '同意', '{today-418}', 1, '张明');
INSERT INTO 合同流转信息表 (合同编号, 环节序号, 部门编号, 岗位编号, 决策权, 意见, 日期, 同意, 审批人) VALUES ('HT2026-T04', 2, 'D02', 'P0201', 1, '同意', '{today-415}', 1, '张明');
INSERT INTO 合同信息 (合同编号, 区域代号, 合同类型, 合同名称, 对方单位, 客户编号, 座落, 面积, 起租日期, 终止日期, 合同状态, 合同中止日期, 对应部门, 提交日期, 流转结束日期, 流转通过) VALUES ('HT2026-T05', '01', '01', '房屋租赁合同', '晴廊设计室', 'KH2026-T05', '[晴廊路88号A座]103', 30.00, '{today-100}', '{today+630}', '履行中', NULL, 'D01', '{today-120}', '{today-115}', 1);
INSERT INTO 合同实际流转路径设置 (合同编号, 部门编号, 岗位编号, 决策权, 环节序号, 单级流转) VALUES ('HT2026-T05', 'D01', 'P0101', 1, 1, 0);
INSERT INTO 合同实际流转路径设置 (合同编号, 部门编号, 岗位编号, 决策权, 环节序号, 单级流转) VALUES ('HT2026-T05', 'D02', 'P0201', 1, 2, 0);
INSERT INTO 合同流转信息表 (合同编号, 环节序号, 部门编号, 岗位编号, 决策权, 意见, 日期, 同意, 审批人) VALUES ('HT2026-T05', 1, 'D01', 'P0101', 1, '同意', '{today-118}', 1, '张明');
INSERT INTO 合同流转信息表 (合同编号, 环节序号, 部门编号, 岗位编号, 决策权, 意见, 日期, 同意, 审批人) VALUES ('HT2026-T05', 2, 'D02', 'P0201', 1, '同意', '{today-115}', 1, '张明');
INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期) VALUES ((SELECT ID FROM 合同信息 WHERE 合同编号 = 'HT2026-T01'), (SELECT 室表.S_ID FROM 室表 INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'A1' AND 室表.室 = '301' AND 室表.结束日期 IS NULL), '{today-200}');
INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期) VALUES ((SELECT ID FROM 合同信息 WHERE 合同编号 = 'HT2026-T02'), (SELECT 室表.S_ID FROM 室表 INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'A1' AND 室表.室 = '305' AND 室表.结束日期 IS NULL), '{today-200}');
INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期, 终止日期) VALUES ((SELECT ID FROM 合同信息 WHERE 合同编号 = 'HT2026-T03'), (SELECT 室表.S_ID FROM 室表 INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'A1' AND 室表.室 = '205' AND 室表.结束日期 IS NULL), '{today-300}', '{today-20}');
INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期) VALUES ((SELECT ID FROM 合同信息 WHERE 合同编号 = 'HT2026-T04'), (SELECT 室表.S_ID FROM 室表 INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'A1' AND 室表.室 = '304' AND 室表.结束日期 IS NULL), '{today-400}');
INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期) VALUES ((SELECT ID FROM 合同信息 WHERE 合同编号 = 'HT2026-T04'), (SELECT 室表.S_ID FROM 室表 INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'A2' AND 室表.室 = '101' AND 室表.结束日期 IS NULL), '{today-400}');
INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期) VALUES ((SELECT ID FROM 合同信息 WHERE 合同编号 = 'HT2026-T05'), (SELECT 室表.S_ID FROM 室表 INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'A1' AND 室表.室 = '103' AND 室表.结束日期 IS NULL), '{today-100}');
-- Segments: monthly rent (no start month: due every month), rent quarterly
-- from this month, a monthly management fee, and T05's rent priced by
-- quantity with its monthly management fee.
INSERT INTO 合同收费标准设置 (按天计费, 按数量, 按面积, 按抄见数, 单价, 计费日期, 账期, 滞纳金费率, 首月独立, 合同编号, 收费项目代号, 收费项目名称, 起始日期, 终止日期, 固定金额, 计费间隔, 通知单打印起始月份, 通知单打印月份数) VALUES (0, 0, 0, 0, 0, 1, 10, 1, 0, 'HT2026-T01', '01', '租金', '{today-200}', '{today+530}', 6000.00, 1, NULL, 1);
INSERT INTO 合同收费标准设置 (按天计费, 按数量, 按面积, 按抄见数, 单价, 计费日期, 账期, 滞纳金费率, 首月独立, 合同编号, 收费项目代号, 收费项目名称, 起始日期, 终止日期, 固定金额, 计费间隔, 通知单打印起始月份, 通知单打印月份数) VALUES (0, 0, 0, 0, 0, 1, 10, 1, 0, 'HT2026-T01', '02', '物业管理费', '{today-200}', '{today+530}', 500.00, 1, NULL, 1);
INSERT INTO 合同收费标准设置 (按天计费, 按数量, 按面积, 按抄见数, 单价, 计费日期, 账期, 滞纳金费率, 首月独立, 合同编号, 收费项目代号, 收费项目名称, 起始日期, 终止日期, 固定金额, 计费间隔, 通知单打印起始月份, 通知单打印月份数) VALUES (0, 0, 0, 0, 0, 1, 10, 1, 0, 'HT2026-T02', '01', '租金', '{today-200}', '{today+530}', 9000.00, 3, substr('{today}', 1, 4) || substr('{today}', 6, 2), 3);
INSERT INTO 合同收费标准设置 (按天计费, 按数量, 按面积, 按抄见数, 单价, 计费日期, 账期, 滞纳金费率, 首月独立, 合同编号, 收费项目代号, 收费项目名称, 起始日期, 终止日期, 固定金额, 计费间隔, 通知单打印起始月份, 通知单打印月份数) VALUES (0, 0, 0, 0, 0, 1, 10, 1, 0, 'HT2026-T02', '02', '物业管理费', '{today-200}', '{today+530}', 800.00, 1, NULL, 1);
INSERT INTO 合同收费标准设置 (按天计费, 按数量, 按面积, 按抄见数, 单价, 计费日期, 账期, 滞纳金费率, 首月独立, 合同编号, 收费项目代号, 收费项目名称, 起始日期, 终止日期, 固定金额, 计费间隔, 通知单打印起始月份, 通知单打印月份数) VALUES (0, 0, 0, 0, 0, 1, 10, 1, 0, 'HT2026-T03', '01', '租金', '{today-300}', '{today+100}', 3000.00, 1, NULL, 1);
INSERT INTO 合同收费标准设置 (按天计费, 按数量, 按面积, 按抄见数, 单价, 计费日期, 账期, 滞纳金费率, 首月独立, 合同编号, 收费项目代号, 收费项目名称, 起始日期, 终止日期, 固定金额, 计费间隔, 通知单打印起始月份, 通知单打印月份数) VALUES (0, 0, 0, 0, 0, 1, 10, 1, 0, 'HT2026-T04', '01', '租金', '{today-400}', '{today+60}', 5000.00, 1, NULL, 1);
INSERT INTO 合同收费标准设置 (按天计费, 按数量, 按面积, 按抄见数, 单价, 计费日期, 账期, 滞纳金费率, 首月独立, 合同编号, 收费项目代号, 收费项目名称, 起始日期, 终止日期, 固定金额, 计费间隔, 通知单打印起始月份, 通知单打印月份数) VALUES (0, 1, 0, 0, 2500.00, 1, 10, 1, 0, 'HT2026-T05', '01', '租金', '{today-100}', '{today+630}', 2500.00, 1, NULL, 1);
INSERT INTO 合同收费标准设置 (按天计费, 按数量, 按面积, 按抄见数, 单价, 计费日期, 账期, 滞纳金费率, 首月独立, 合同编号, 收费项目代号, 收费项目名称, 起始日期, 终止日期, 固定金额, 计费间隔, 通知单打印起始月份, 通知单打印月份数) VALUES (0, 0, 0, 0, 0, 1, 10, 1, 0, 'HT2026-T05', '02', '物业管理费', '{today-100}', '{today+630}', 300.00, 1, NULL, 1);
-- The receivable rows of the contracts in force are generated from their
-- segments when the demo is loaded (every month open). The terminated T03
-- keeps one open row; T01 has garbage-removal rows of an earlier month, one
-- paid and one already on last month's notice; T05's rent is priced by
-- quantity, which is entered by hand, and its rows (this month's, on the
-- notice of 31-notice-printer.sql) are written there, with those of its
-- management fee.
INSERT INTO WYZJ (ZJ_LX, 合同编号, ZJ_CNY, 日期, ZJ_JE, ZJ_SKRQ, 收款方式, 收款人, 收入, 票据入库单编号, 发票号码) VALUES ('09', 'HT2026-T01', substr('{today-45}', 1, 4) || substr('{today-45}', 6, 2), '{today-45}', 120.00, '{today-20}', '现金', '李华', 113.21, 'SJ2026-01', '00000001');
INSERT INTO WYZJ (ZJ_LX, 合同编号, ZJ_CNY, 日期, ZJ_JE) VALUES ('09', 'HT2026-T01', substr('{today-45}', 1, 4) || substr('{today-45}', 6, 2), '{today-45}', 80.00);
INSERT INTO WYZJ (收费时段ID, ZJ_LX, 合同编号, ZJ_CNY, 日期, ZJ_JE) VALUES ((SELECT MIN(ID) FROM 合同收费标准设置 WHERE 合同编号 = 'HT2026-T03' AND 收费项目代号 = '01'), '01', 'HT2026-T03', substr('{today}', 1, 4) || substr('{today}', 6, 2), '{today}', 3000.00);
INSERT INTO 收费通知单信息 (单据年月, 本月应收, 合计金额, 大写, 合同编号, 生成日期, 格式, 通用格式) VALUES (substr('{today-45}', 1, 4) || substr('{today-45}', 6, 2), 80.00, 80.00, '捌拾圆整', 'HT2026-T01', '{today-45}', '租赁通知单', '租赁通知单');
UPDATE WYZJ SET 收费通知ID = (SELECT MAX(ID) FROM 收费通知单信息 WHERE 合同编号 = 'HT2026-T01') WHERE 合同编号 = 'HT2026-T01' AND ZJ_LX = '09' AND ZJ_SKRQ IS NULL;

-- Parking in office 01: garage P1, two spaces of one customer, one of a
-- payer without customer code.
INSERT INTO 车库名 (管理处, 车库编号, 车库名, 车位编号字) VALUES ('01', 'P1', '晴廊中心地下车库', 'P1-');
INSERT INTO 车位申请登记表 (管理处, 车库编号, 车位编号, 牌照号, 车主姓名, 联系电话, 客户编号, 停车证编号, 登记日期, 注销日期) VALUES ('01', 'P1', 'P1-001', '沪A10001', '晴廊咖啡有限公司', '021-5550001', 'KH2026-T02', 'TC0101', '{today-500}', NULL);
INSERT INTO 车位申请登记表 (管理处, 车库编号, 车位编号, 牌照号, 车主姓名, 联系电话, 客户编号, 停车证编号, 登记日期, 注销日期) VALUES ('01', 'P1', 'P1-002', '沪A10002', '晴廊咖啡有限公司', '021-5550001', 'KH2026-T02', 'TC0102', '{today-400}', NULL);
INSERT INTO 车位申请登记表 (管理处, 车库编号, 车位编号, 牌照号, 车主姓名, 联系电话, 客户编号, 停车证编号, 登记日期, 注销日期) VALUES ('01', 'P1', 'P1-003', '沪B20003', '吴晓峰', '13900000003', NULL, 'TC0103', '{today-300}', NULL);
INSERT INTO WYZJ (DJ_ID, ZJ_LX, ZJ_CNY, 日期, ZJ_JE) VALUES ((SELECT 登记ID FROM 车位申请登记表 WHERE 管理处 = '01' AND 车位编号 = 'P1-001'), '06', substr('{today-45}', 1, 4) || substr('{today-45}', 6, 2), '{today-45}', 600.00);
INSERT INTO WYZJ (DJ_ID, ZJ_LX, ZJ_CNY, 日期, ZJ_JE) VALUES ((SELECT 登记ID FROM 车位申请登记表 WHERE 管理处 = '01' AND 车位编号 = 'P1-001'), '06', substr('{today}', 1, 4) || substr('{today}', 6, 2), '{today}', 600.00);
INSERT INTO WYZJ (DJ_ID, ZJ_LX, ZJ_CNY, 日期, ZJ_JE) VALUES ((SELECT 登记ID FROM 车位申请登记表 WHERE 管理处 = '01' AND 车位编号 = 'P1-002'), '06', substr('{today}', 1, 4) || substr('{today}', 6, 2), '{today}', 600.00);
INSERT INTO WYZJ (DJ_ID, ZJ_LX, ZJ_CNY, 日期, ZJ_JE) VALUES ((SELECT 登记ID FROM 车位申请登记表 WHERE 管理处 = '01' AND 车位编号 = 'P1-003'), '06', substr('{today}', 1, 4) || substr('{today}', 6, 2), '{today}', 450.00);

-- An owner of 晴廊路88号A座202 in arrears of the management fee.
INSERT INTO WYZJ (GYD, ZH_ID, ZJ_LX, ZJ_CNY, 日期, ZJ_JE) VALUES ('01', (SELECT MIN(业主表.ZH_ID) FROM 业主表 WHERE 业主表.S_ID = (SELECT 室表.S_ID FROM 室表 INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'A1' AND 室表.室 = '202' AND 室表.结束日期 IS NULL)), '02', substr('{today-45}', 1, 4) || substr('{today-45}', 6, 2), '{today-45}', 420.00);
INSERT INTO WYZJ (GYD, ZH_ID, ZJ_LX, ZJ_CNY, 日期, ZJ_JE) VALUES ('01', (SELECT MIN(业主表.ZH_ID) FROM 业主表 WHERE 业主表.S_ID = (SELECT 室表.S_ID FROM 室表 INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'A1' AND 室表.室 = '202' AND 室表.结束日期 IS NULL)), '02', substr('{today}', 1, 4) || substr('{today}', 6, 2), '{today}', 420.00);

-- Dunning documents of 商管一部: one line per open receivable (明细), or
-- one per charge item (汇总).
INSERT INTO 自定义打印格式 (ID, 格式名称, 使用部门, 窗体名称, Sql, LSql, LOrder, 预览条件, 说明, PaperHeight, PaperWidth, 头部, 列表, 底部) VALUES (27, '催缴通知单(明细)', 'D01 商管一部', 'frm催缴通知单打印', 'SELECT 合同信息.合同编号, 合同信息.对方单位, 合同信息.座落 FROM 合同信息', 'SELECT WYZJ.ZJ_CNY, SETUPSFXM.XM, WYZJ.ZJ_JE FROM WYZJ INNER JOIN SETUPSFXM ON SETUPSFXM.DH = WYZJ.ZJ_LX INNER JOIN 合同信息 ON 合同信息.合同编号 = WYZJ.合同编号', NULL, NULL, '选“明细”打印：每笔未收款一行', 297, 210, 60, 8, 20);
INSERT INTO 自定义打印格式 (ID, 格式名称, 使用部门, 窗体名称, Sql, LSql, LOrder, 预览条件, 说明, PaperHeight, PaperWidth, 头部, 列表, 底部) VALUES (28, '催缴通知单(汇总)', 'D01 商管一部', 'frm催缴通知单打印', 'SELECT 合同信息.合同编号, 合同信息.对方单位, 合同信息.座落 FROM 合同信息', 'SELECT SETUPSFXM.XM, SUM(WYZJ.ZJ_JE) AS 金额 FROM WYZJ INNER JOIN SETUPSFXM ON SETUPSFXM.DH = WYZJ.ZJ_LX INNER JOIN 合同信息 ON 合同信息.合同编号 = WYZJ.合同编号', NULL, NULL, '选“汇总”打印：每个收费项目一行', 297, 210, 60, 8, 20);
INSERT INTO 自定义打印格式详细 (ID, 格式ID, 类别, 名称, 内容, T, L, W, H, 字体, 字号, 粗体, 斜体, 下划线, 删除线, 换行, 行间距, FormatString, 对齐) VALUES (2701, 27, '文字', '标题', '催 缴 通 知 单', 12, 30, 150, 0, '黑体', '16', 1, 0, 0, 0, 0, 1, NULL, 2);
INSERT INTO 自定义打印格式详细 (ID, 格式ID, 类别, 名称, 内容, T, L, W, H, 字体, 字号, 粗体, 斜体, 下划线, 删除线, 换行, 行间距, FormatString, 对齐) VALUES (2702, 27, '字段', '客户', '对方单位', 26, 20, 120, 0, '宋体', '11', 0, 0, 0, 0, 0, 1, NULL, 0);
INSERT INTO 自定义打印格式详细 (ID, 格式ID, 类别, 名称, 内容, T, L, W, H, 字体, 字号, 粗体, 斜体, 下划线, 删除线, 换行, 行间距, FormatString, 对齐) VALUES (2703, 27, '字段', '合同编号', '合同编号', 26, 140, 60, 0, '宋体', '11', 0, 0, 0, 0, 0, 1, NULL, 0);
INSERT INTO 自定义打印格式详细 (ID, 格式ID, 类别, 名称, 内容, T, L, W, H, 字体, 字号, 粗体, 斜体, 下划线, 删除线, 换行, 行间距, FormatString, 对齐) VALUES (2704, 27, '字段', '座落', '座落', 34, 20, 180, 0, '宋体', '10', 0, 0, 0, 0, 0, 1, NULL, 0);
INSERT INTO 自定义打印格式详细 (ID, 格式ID, 类别, 名称, 内容, T, L, W, H, 字体, 字号, 粗体, 斜体, 下划线, 删除线, 换行, 行间距, FormatString, 对齐) VALUES (2705, 27, '文字', '说明', '您有以下款项尚未支付，请于收到本通知后尽快到服务中心缴纳。', 44, 20, 180, 0, '宋体', '10', 0, 0, 0, 0, 0, 1, NULL, 0);
INSERT INTO 自定义打印格式详细 (ID, 格式ID, 类别, 名称, 内容, T, L, W, H, 字体, 字号, 粗体, 斜体, 下划线, 删除线, 换行, 行间距, FormatString, 对齐) VALUES (2706, 27, '列表字段', '月份', 'ZJ_CNY', 1.5, 20, 30, 0, '宋体', '10', 0, 0, 0, 0, 0, 1, NULL, 0);
INSERT INTO 自定义打印格式详细 (ID, 格式ID, 类别, 名称, 内容, T, L, W, H, 字体, 字号, 粗体, 斜体, 下划线, 删除线, 换行, 行间距, FormatString, 对齐) VALUES (2707, 27, '列表字段', '项目', 'XM', 1.5, 55, 60, 0, '宋体', '10', 0, 0, 0, 0, 0, 1, NULL, 0);
INSERT INTO 自定义打印格式详细 (ID, 格式ID, 类别, 名称, 内容, T, L, W, H, 字体, 字号, 粗体, 斜体, 下划线, 删除线, 换行, 行间距, FormatString, 对齐) VALUES (2708, 27, '列表字段', '金额', 'ZJ_JE', 1.5, 120, 40, 0, '宋体', '10', 0, 0, 0, 0, 0, 1, '0.00', 1);
INSERT INTO 自定义打印格式详细 (ID, 格式ID, 类别, 名称, 内容, T, L, W, H, 字体, 字号, 粗体, 斜体, 下划线, 删除线, 换行, 行间距, FormatString, 对齐) VALUES (2801, 28, '文字', '标题', '催 缴 通 知 单', 12, 30, 150, 0, '黑体', '16', 1, 0, 0, 0, 0, 1, NULL, 2);
INSERT INTO 自定义打印格式详细 (ID, 格式ID, 类别, 名称, 内容, T, L, W, H, 字体, 字号, 粗体, 斜体, 下划线, 删除线, 换行, 行间距, FormatString, 对齐) VALUES (2802, 28, '字段', '客户', '对方单位', 26, 20, 120, 0, '宋体', '11', 0, 0, 0, 0, 0, 1, NULL, 0);
INSERT INTO 自定义打印格式详细 (ID, 格式ID, 类别, 名称, 内容, T, L, W, H, 字体, 字号, 粗体, 斜体, 下划线, 删除线, 换行, 行间距, FormatString, 对齐) VALUES (2803, 28, '字段', '合同编号', '合同编号', 26, 140, 60, 0, '宋体', '11', 0, 0, 0, 0, 0, 1, NULL, 0);
INSERT INTO 自定义打印格式详细 (ID, 格式ID, 类别, 名称, 内容, T, L, W, H, 字体, 字号, 粗体, 斜体, 下划线, 删除线, 换行, 行间距, FormatString, 对齐) VALUES (2804, 28, '列表字段', '项目', 'XM', 1.5, 20, 60, 0, '宋体', '10', 0, 0, 0, 0, 0, 1, NULL, 0);
INSERT INTO 自定义打印格式详细 (ID, 格式ID, 类别, 名称, 内容, T, L, W, H, 字体, 字号, 粗体, 斜体, 下划线, 删除线, 换行, 行间距, FormatString, 对齐) VALUES (2805, 28, '列表字段', '金额', '金额', 1.5, 90, 40, 0, '宋体', '10', 0, 0, 0, 0, 0, 1, '0.00', 1);
-- Signed on the day their approval ended, and in effect from then, as
-- 合同签订 with immediate effect writes them.
UPDATE 合同信息 SET 合同签订日期 = 流转结束日期 WHERE 合同编号 IN ('HT2026-T01', 'HT2026-T02', 'HT2026-T03', 'HT2026-T04', 'HT2026-T05') AND 合同签订日期 IS NULL;
UPDATE 合同信息 SET 合同生效日期 = 合同签订日期 WHERE 合同编号 IN ('HT2026-T01', 'HT2026-T02', 'HT2026-T03', 'HT2026-T04', 'HT2026-T05') AND 合同生效日期 IS NULL;
