-- Master-meter differences of this month in office 01 (差额数量分摊): two
-- electricity meters of level 0, which the apportionment lists as masters,
-- with their amount (应收) and bill (帐单金额).
-- DB-01-FT1 feeds DB-FT-A1 (A座 101, HT2025-0001, a fixed subsidy of 20.00)
-- and DB-FT-B5 (B座 105, HT2025-0009, a 5 % surcharge of item 10); DB-01-FT2
-- feeds DB-FT-A2 (A座 201, HT2025-0001). The tenants' metered receivables
-- of the month are generated, so a computed and saved set can be billed.
INSERT INTO 电表设置 (电表编号, 管理处, 种类, 属性, 器具名称, 安装日期, 初始数, 谷时初始数, 启用日期, 状态, 按耗量, 类型, 对应总表, 倍率, 分时电表, 单价测算) VALUES ('DB-01-FT1', '01', '电表', '0001', '分摊上级表一', '2023-03-01 00:00:00', 0, 0, '2023-03-01 00:00:00', 1, 0, 0, NULL, 1, 0, 0);
INSERT INTO 电表设置 (电表编号, 管理处, 种类, 属性, 器具名称, 安装日期, 初始数, 谷时初始数, 启用日期, 状态, 按耗量, 类型, 对应总表, 倍率, 分时电表, 单价测算) VALUES ('DB-01-FT2', '01', '电表', '0001', '分摊上级表二', '2023-03-01 00:00:00', 0, 0, '2023-03-01 00:00:00', 1, 0, 0, NULL, 1, 0, 0);
INSERT INTO 电表设置 (电表编号, 管理处, 种类, 属性, 器具名称, 安装日期, 初始数, 谷时初始数, 启用日期, 状态, 按耗量, 类型, 对应总表, 倍率, 分时电表, 单价测算) VALUES ('DB-FT-A1', '01', '电表', '0002', 'A座101分表', '2023-04-01 00:00:00', 0, 0, '2023-04-01 00:00:00', 1, 0, 1, 'DB-01-FT1', 1, 0, 0);
INSERT INTO 电表设置 (电表编号, 管理处, 种类, 属性, 器具名称, 安装日期, 初始数, 谷时初始数, 启用日期, 状态, 按耗量, 类型, 对应总表, 倍率, 分时电表, 单价测算) VALUES ('DB-FT-B5', '01', '电表', '0002', 'B座105分表', '2023-04-01 00:00:00', 0, 0, '2023-04-01 00:00:00', 1, 0, 1, 'DB-01-FT1', 1, 0, 0);
INSERT INTO 电表设置 (电表编号, 管理处, 种类, 属性, 器具名称, 安装日期, 初始数, 谷时初始数, 启用日期, 状态, 按耗量, 类型, 对应总表, 倍率, 分时电表, 单价测算) VALUES ('DB-FT-A2', '01', '电表', '0002', 'A座201分表', '2023-04-01 00:00:00', 0, 0, '2023-04-01 00:00:00', 1, 0, 1, 'DB-01-FT2', 1, 0, 0);

INSERT INTO 单元表具设置 (单元ID, 合同编号, 表具编号, 表具种类, 表具属性编号, 项目ID, 处理流程, 起始年月, 起始抄见数, 谷时起始抄见数, 倍率, 固定单价, 收附加费, 附加费费率, 附加费项目ID, 固定补贴, 固定补贴金额, 分摊, 终止日期) VALUES ((SELECT 室表.S_ID FROM 室表 INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'A1' AND 室表.室 = '101' AND 室表.结束日期 IS NULL), 'HT2025-0001', 'DB-FT-A1', '电表', '0002', '04', 0, substr('{today-300}', 1, 4) || substr('{today-300}', 6, 2), 0, 0, 1, 1.2, 0, NULL, NULL, 1, 20.00, 1, NULL);
INSERT INTO 单元表具设置 (单元ID, 合同编号, 表具编号, 表具种类, 表具属性编号, 项目ID, 处理流程, 起始年月, 起始抄见数, 谷时起始抄见数, 倍率, 固定单价, 收附加费, 附加费费率, 附加费项目ID, 固定补贴, 固定补贴金额, 分摊, 终止日期) VALUES ((SELECT 室表.S_ID FROM 室表 INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'A2' AND 室表.室 = '105' AND 室表.结束日期 IS NULL), 'HT2025-0009', 'DB-FT-B5', '电表', '0002', '04', 0, substr('{today-300}', 1, 4) || substr('{today-300}', 6, 2), 0, 0, 1, 1.25, 1, 5, '10', 0, NULL, 1, NULL);
INSERT INTO 单元表具设置 (单元ID, 合同编号, 表具编号, 表具种类, 表具属性编号, 项目ID, 处理流程, 起始年月, 起始抄见数, 谷时起始抄见数, 倍率, 固定单价, 收附加费, 附加费费率, 附加费项目ID, 固定补贴, 固定补贴金额, 分摊, 终止日期) VALUES ((SELECT 室表.S_ID FROM 室表 INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'A1' AND 室表.室 = '201' AND 室表.结束日期 IS NULL), 'HT2025-0001', 'DB-FT-A2', '电表', '0002', '04', 0, substr('{today-300}', 1, 4) || substr('{today-300}', 6, 2), 0, 0, 1, 1.2, 0, NULL, NULL, 0, NULL, 1, NULL);

-- The tenants' metered receivables of the month.
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, 日期, GYD, 表具种类, 表具编号, 上次抄见数, 本次抄见数, 抄表日期, 倍率, 实耗数, 单价, ZJ_JE, 固定补贴金额, 费用说明) VALUES ('HT2025-0001', '04', substr('{today}', 1, 4) || substr('{today}', 6, 2), '{today}', '01', '电表', 'DB-FT-A1', 0, 250, '{today}', 1, 250, 1.2, 280.00, 20.00, '电费');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, 日期, GYD, 表具种类, 表具编号, 上次抄见数, 本次抄见数, 抄表日期, 倍率, 实耗数, 单价, ZJ_JE, 费用说明) VALUES ('HT2025-0009', '04', substr('{today}', 1, 4) || substr('{today}', 6, 2), '{today}', '01', '电表', 'DB-FT-B5', 0, 160, '{today}', 1, 160, 1.25, 200.00, '电费');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, 日期, GYD, 表具种类, 表具编号, 上次抄见数, 本次抄见数, 抄表日期, 倍率, 实耗数, 单价, ZJ_JE, 费用说明) VALUES ('HT2025-0001', '04', substr('{today}', 1, 4) || substr('{today}', 6, 2), '{today}', '01', '电表', 'DB-FT-A2', 0, 100, '{today}', 1, 100, 1.2, 120.00, '电费');

-- The month's readings: the masters' amounts and bills, the tenants' billed readings.
INSERT INTO 单元抄表信息 (管理处, 年月, 表具种类, 表具编号, 上月抄见数, 本月抄见数, 抄表日期, 倍率, 耗量, 单价, 应收, 帐单金额, 抄表人, 单据生成, 分摊) VALUES ('01', substr('{today}', 1, 4) || substr('{today}', 6, 2), '电表', 'DB-01-FT1', 0, 850, '{today}', 1, 850, 1.2, 1000.00, 980.00, '张明', 0, 0);
INSERT INTO 单元抄表信息 (管理处, 年月, 表具种类, 表具编号, 上月抄见数, 本月抄见数, 抄表日期, 倍率, 耗量, 单价, 应收, 帐单金额, 抄表人, 单据生成, 分摊) VALUES ('01', substr('{today}', 1, 4) || substr('{today}', 6, 2), '电表', 'DB-01-FT2', 0, 120, '{today}', 1, 120, 1.2, 150.00, 150.00, '张明', 0, 0);
INSERT INTO 单元抄表信息 (合同编号, 设置ID, 管理处, 年月, 表具种类, 表具编号, 上月抄见数, 本月抄见数, 抄表日期, 耗量, 倍率, 单价, 固定补贴金额, 应收, 抄表人, 单据生成, 单据ID, 收费项目) VALUES ('HT2025-0001', (SELECT 设置ID FROM 单元表具设置 WHERE 表具编号 = 'DB-FT-A1'), '01', substr('{today}', 1, 4) || substr('{today}', 6, 2), '电表', 'DB-FT-A1', 0, 250, '{today}', 250, 1, 1.2, 20.00, 300.00, '张明', 1, (SELECT MAX(ZJ_ID) FROM WYZJ WHERE 表具编号 = 'DB-FT-A1'), '04');
INSERT INTO 单元抄表信息 (合同编号, 设置ID, 管理处, 年月, 表具种类, 表具编号, 上月抄见数, 本月抄见数, 抄表日期, 耗量, 倍率, 单价, 应收, 附加费率, 抄表人, 单据生成, 单据ID, 收费项目, 附加收费项目) VALUES ('HT2025-0009', (SELECT 设置ID FROM 单元表具设置 WHERE 表具编号 = 'DB-FT-B5'), '01', substr('{today}', 1, 4) || substr('{today}', 6, 2), '电表', 'DB-FT-B5', 0, 160, '{today}', 160, 1, 1.25, 200.00, 5, '张明', 1, (SELECT MAX(ZJ_ID) FROM WYZJ WHERE 表具编号 = 'DB-FT-B5'), '04', '10');
INSERT INTO 单元抄表信息 (合同编号, 设置ID, 管理处, 年月, 表具种类, 表具编号, 上月抄见数, 本月抄见数, 抄表日期, 耗量, 倍率, 单价, 应收, 抄表人, 单据生成, 单据ID, 收费项目) VALUES ('HT2025-0001', (SELECT 设置ID FROM 单元表具设置 WHERE 表具编号 = 'DB-FT-A2'), '01', substr('{today}', 1, 4) || substr('{today}', 6, 2), '电表', 'DB-FT-A2', 0, 100, '{today}', 100, 1, 1.2, 120.00, '张明', 1, (SELECT MAX(ZJ_ID) FROM WYZJ WHERE 表具编号 = 'DB-FT-A2'), '04');
