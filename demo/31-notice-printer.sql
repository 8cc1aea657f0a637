-- Notices of this month to preview and print in 付款通知单打印, office 01.
-- 能耗费通知单 (by display name, its layout in the database and in the file
-- 能耗费通知单Print.INI, its footer 能耗费通知单明细清单尾部.INI) for
-- 晴廊文创工作室 and 晴廊咖啡:
-- metered electricity at two unit prices, metered 能耗费, an unmetered
-- 空调费, with the shares of the A1 floor meter's difference in 差额分摊.
-- 租赁通知单 (by code, its layout in the database) for 晴廊设计室.
INSERT INTO 收费通知单信息 (单据年月, 本月应收, 合计金额, 大写, 合同编号, 生成日期, 格式, 通用格式) VALUES (substr('{today}', 1, 4) || substr('{today}', 6, 2), 533.25, 533.25, '伍佰叁拾叁圆贰角伍分', 'HT2026-T01', '{today}', '能耗费通知单', '能耗费通知单');
INSERT INTO 收费通知单信息 (单据年月, 本月应收, 合计金额, 大写, 合同编号, 生成日期, 格式, 通用格式) VALUES (substr('{today}', 1, 4) || substr('{today}', 6, 2), 480.00, 480.00, '肆佰捌拾圆整', 'HT2026-T02', '{today}', '能耗费通知单', '能耗费通知单');
INSERT INTO 收费通知单信息 (单据年月, 本月应收, 合计金额, 大写, 合同编号, 生成日期, 格式, 通用格式) VALUES (substr('{today}', 1, 4) || substr('{today}', 6, 2), 2800.00, 2800.00, '贰仟捌佰圆整', 'HT2026-T05', '{today}', '租赁通知单', '租赁通知单');

INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, 日期, 日期范围, 表具种类, 表具编号, 上次抄见数, 本次抄见数, 抄表日期, 倍率, 实耗数, 单价, ZJ_JE, 固定补贴金额, 分摊金额, 收费通知ID) VALUES ('HT2026-T01', '04', substr('{today}', 1, 4) || substr('{today}', 6, 2), '{today}', '从' || substr('{today}', 1, 7) || '-01至' || substr('{today}', 1, 7) || '-15止', '电表', 'DB-A1-301', 1200, 1450, '{today}', 1, 250, 1.2, 300.00, 20.00, 120.00, (SELECT MAX(ID) FROM 收费通知单信息 WHERE 合同编号 = 'HT2026-T01' AND 格式 = '能耗费通知单'));
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, 日期, 日期范围, 表具种类, 表具编号, 上次抄见数, 本次抄见数, 抄表日期, 倍率, 实耗数, 单价, ZJ_JE, 收费通知ID) VALUES ('HT2026-T01', '04', substr('{today}', 1, 4) || substr('{today}', 6, 2), '{today}', '从' || substr('{today}', 1, 7) || '-16至' || substr('{today}', 1, 7) || '-28止', '电表', 'DB-A1-301G', 0, 100, '{today}', 1, 100, 0.8, 80.00, (SELECT MAX(ID) FROM 收费通知单信息 WHERE 合同编号 = 'HT2026-T01' AND 格式 = '能耗费通知单'));
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, 日期, 日期范围, 表具种类, 表具编号, 上次抄见数, 本次抄见数, 抄表日期, 倍率, 实耗数, 单价, ZJ_JE, 收费通知ID) VALUES ('HT2026-T01', '10', substr('{today}', 1, 4) || substr('{today}', 6, 2), '{today}', '从' || substr('{today}', 1, 7) || '-01至' || substr('{today}', 1, 7) || '-28止', '水表', 'SB-A1-301', 87.5, 100.5, '{today}', 1, 13, 0.25, 3.25, (SELECT MAX(ID) FROM 收费通知单信息 WHERE 合同编号 = 'HT2026-T01' AND 格式 = '能耗费通知单'));
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, 日期, 日期范围, ZJ_JE, 费用说明, 收费通知ID) VALUES ('HT2026-T01', '03', substr('{today}', 1, 4) || substr('{today}', 6, 2), '{today}', '从' || substr('{today}', 1, 7) || '-01至' || substr('{today}', 1, 7) || '-28止', 150.00, '中央空调按面积分摊', (SELECT MAX(ID) FROM 收费通知单信息 WHERE 合同编号 = 'HT2026-T01' AND 格式 = '能耗费通知单'));
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, 日期, 日期范围, 表具种类, 表具编号, 上次抄见数, 本次抄见数, 抄表日期, 倍率, 实耗数, 单价, ZJ_JE, 分摊金额, 收费通知ID) VALUES ('HT2026-T02', '04', substr('{today}', 1, 4) || substr('{today}', 6, 2), '{today}', '从' || substr('{today}', 1, 7) || '-01至' || substr('{today}', 1, 7) || '-28止', '电表', 'DB-A1-302', 5200, 5600, '{today}', 1, 400, 1.2, 480.00, 360.00, (SELECT MAX(ID) FROM 收费通知单信息 WHERE 合同编号 = 'HT2026-T02' AND 格式 = '能耗费通知单'));
-- T05's rows of this month carry their segments: the rent of one month
-- entered by hand against its quantity segment, the management fee as the
-- generation of its segment writes it.
INSERT INTO WYZJ (收费时段ID, 合同编号, ZJ_LX, ZJ_CNY, 日期, 帐期, 收滞纳金费率, 实耗数, 单价, ZJ_JE, 收费通知ID) VALUES ((SELECT ID FROM 合同收费标准设置 WHERE 合同编号 = 'HT2026-T05' AND 收费项目代号 = '01'), 'HT2026-T05', '01', substr('{today}', 1, 4) || substr('{today}', 6, 2), '{today}', 10, 1, 1, 2500.00, 2500.00, (SELECT MAX(ID) FROM 收费通知单信息 WHERE 合同编号 = 'HT2026-T05' AND 格式 = '租赁通知单'));
INSERT INTO WYZJ (收费时段ID, 合同编号, ZJ_LX, ZJ_CNY, 日期, 帐期, 收滞纳金费率, ZJ_JE, 收费通知ID) VALUES ((SELECT ID FROM 合同收费标准设置 WHERE 合同编号 = 'HT2026-T05' AND 收费项目代号 = '02'), 'HT2026-T05', '02', substr('{today}', 1, 4) || substr('{today}', 6, 2), '{today}', 10, 1, 300.00, (SELECT MAX(ID) FROM 收费通知单信息 WHERE 合同编号 = 'HT2026-T05' AND 格式 = '租赁通知单'));

-- The A1 floor meter's difference of this month, spread over its tenants' meters.
INSERT INTO 差额分摊 (管理处, 年月, 种类, 总表编号, 表具编号, 自用耗量, 自用金额, 合同编号, 单价, 分摊金额, 分摊日期, 分摊人, 单据生成, 单据生成日期, 单据生成人) VALUES ('01', substr('{today}', 1, 4) || substr('{today}', 6, 2), '电表', 'DB-01-A1', 'DB-A1-301', 250, 300.00, 'HT2026-T01', 1.2, 120.00, '{today}', '张明', 1, '{today}', '张明');
INSERT INTO 差额分摊 (管理处, 年月, 种类, 总表编号, 表具编号, 自用耗量, 自用金额, 合同编号, 单价, 分摊金额, 分摊日期, 分摊人, 单据生成, 单据生成日期, 单据生成人) VALUES ('01', substr('{today}', 1, 4) || substr('{today}', 6, 2), '电表', 'DB-01-A1', 'DB-A1-302', 400, 480.00, 'HT2026-T02', 1.2, 360.00, '{today}', '张明', 1, '{today}', '张明');
