-- The energy charts of 晴廊中心 (office 01): a three-level electricity tree
-- under the master NH-01-Z with a lighting floor meter and its two shop
-- meters (one of them stopped a year ago, the other once bound to the
-- owner account of A1-202, whose owner has moved out), the central air
-- conditioning with valley-time consumption and its chiller meter, and a
-- lift meter that has no attribute yet; 36 months of readings up to this
-- month. The master reads more than its floor meters: the load loss.
INSERT INTO 电表设置 (电表编号, 管理处, 种类, 属性, 器具名称, 安装日期, 初始数, 谷时初始数, 启用日期, 状态, 按耗量, 类型, 对应总表, 倍率, 分时电表, 单价测算) VALUES ('NH-01-Z', '01', '电表', '0001', '能耗监测总表', '2022-01-01 00:00:00', 0, 0, '2022-01-01 00:00:00', 1, 0, 1, NULL, 1, 1, 0);
INSERT INTO 电表设置 (电表编号, 管理处, 种类, 属性, 器具名称, 安装日期, 初始数, 谷时初始数, 启用日期, 状态, 按耗量, 类型, 对应总表, 倍率, 分时电表, 单价测算) VALUES ('NH-01-L1', '01', '电表', '0003', '一层照明', '2022-01-01 00:00:00', 0, 0, '2022-01-01 00:00:00', 1, 0, 2, 'NH-01-Z', 1, 0, 0);
INSERT INTO 电表设置 (电表编号, 管理处, 种类, 属性, 器具名称, 安装日期, 初始数, 谷时初始数, 启用日期, 状态, 按耗量, 类型, 对应总表, 倍率, 分时电表, 单价测算) VALUES ('NH-01-KT', '01', '电表', '0004', '中央空调', '2022-01-01 00:00:00', 0, 0, '2022-01-01 00:00:00', 1, 0, 2, 'NH-01-Z', 1, 1, 0);
INSERT INTO 电表设置 (电表编号, 管理处, 种类, 属性, 器具名称, 安装日期, 初始数, 谷时初始数, 启用日期, 状态, 按耗量, 类型, 对应总表, 倍率, 分时电表, 单价测算) VALUES ('NH-01-DT', '01', '电表', NULL, '电梯动力', '2022-01-01 00:00:00', 0, 0, '2022-01-01 00:00:00', 1, 0, 2, 'NH-01-Z', 1, 0, 0);
INSERT INTO 电表设置 (电表编号, 管理处, 种类, 属性, 器具名称, 安装日期, 初始数, 谷时初始数, 启用日期, 状态, 按耗量, 类型, 对应总表, 倍率, 分时电表, 单价测算) VALUES ('NH-L1-101', '01', '电表', '0002', '一层商铺101', '2022-01-01 00:00:00', 0, 0, '2022-01-01 00:00:00', 1, 0, 3, 'NH-01-L1', 1, 0, 0);
INSERT INTO 电表设置 (电表编号, 管理处, 种类, 属性, 器具名称, 安装日期, 初始数, 谷时初始数, 启用日期, 状态, 按耗量, 类型, 对应总表, 停用日期, 停用原因, 倍率, 分时电表, 单价测算) VALUES ('NH-L1-102', '01', '电表', '0002', '一层商铺102', '2022-01-01 00:00:00', 0, 0, '2022-01-01 00:00:00', 0, 0, 3, 'NH-01-L1', '{today-365}', '商铺合并，表具拆除', 1, 0, 0);
INSERT INTO 电表设置 (电表编号, 管理处, 种类, 属性, 器具名称, 安装日期, 初始数, 谷时初始数, 启用日期, 状态, 按耗量, 类型, 对应总表, 倍率, 分时电表, 单价测算) VALUES ('NH-KT-01', '01', '电表', '0004', '冷水机组', '2022-01-01 00:00:00', 0, 0, '2022-01-01 00:00:00', 1, 0, 3, 'NH-01-KT', 1, 1, 0);

-- The shop meter NH-L1-101 was bound to the owner account of A1-202 until
-- the owner moved out.
INSERT INTO 单元表具设置 (单元ID, 表具编号, 表具种类, 表具属性编号, 处理流程, 起始年月, 起始抄见数, 谷时起始抄见数, 倍率, 固定单价, 收附加费, 固定补贴, 分摊, 终止日期, ZH_ID) VALUES ((SELECT 室表.S_ID FROM 室表 INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'A1' AND 室表.室 = '202' AND 室表.结束日期 IS NULL), 'NH-L1-101', '电表', '0002', 0, '202306', 0, 0, 1, 1.0, 0, 0, 0, '2024-12-31 00:00:00', (SELECT ZH_ID FROM 业主表 WHERE 业主编号 = 'C-00001' AND 说明 = '迁出'));

-- Readings of the 36 months up to this month (n months back). Time-of-use
-- meters carry valley-time consumption; the stopped meter's readings end
-- when it was stopped.
WITH RECURSIVE k(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM k WHERE n < 35),
     t(n, m) AS (SELECT n, CAST(substr('{today}', 1, 4) AS INTEGER) * 12 + CAST(substr('{today}', 6, 2) AS INTEGER) - 1 - n FROM k),
     ym(n, 年月) AS (SELECT n, CAST(m / 12 AS TEXT) || CASE WHEN m % 12 + 1 < 10 THEN '0' ELSE '' END || CAST(m % 12 + 1 AS TEXT) FROM t),
     v(n, 年月, l1, kt, ktg, dt, s101, s102, ch, chg) AS (
       SELECT n, 年月, 1200 + (n * 37) % 200, 2000 + (n * 53) % 600, 300 + (n * 17) % 100, 500 + (n * 29) % 80,
              600.5 + (n * 31) % 120, 300 + (n * 7) % 50, 900 + (n * 41) % 150, 100 FROM ym)
INSERT INTO 单元抄表信息 (管理处, 年月, 表具种类, 表具编号, 耗量, 谷时耗量, 倍率)
SELECT '01', 年月, '电表', 'NH-01-Z', l1 + kt + dt + 400, ktg, 1 FROM v
UNION ALL SELECT '01', 年月, '电表', 'NH-01-L1', l1, NULL, 1 FROM v
UNION ALL SELECT '01', 年月, '电表', 'NH-01-KT', kt, ktg, 1 FROM v
UNION ALL SELECT '01', 年月, '电表', 'NH-01-DT', dt, NULL, 1 FROM v
UNION ALL SELECT '01', 年月, '电表', 'NH-L1-101', s101, NULL, 1 FROM v
UNION ALL SELECT '01', 年月, '电表', 'NH-L1-102', s102, NULL, 1 FROM v WHERE n >= 12
UNION ALL SELECT '01', 年月, '电表', 'NH-KT-01', ch, chg, 1 FROM v;
