-- The comprehensive monthly report C window (report month June 2026): the
-- house natures to choose from; the parking registrations linked to their
-- spaces (钱进's registration in the ground car park has none), June's fees
-- of a registration and of the space owner 陈刚; a second contract whose
-- first unit is A1-101, as HT2025-0001's is, with June's rent; an old
-- receivable of the ended item 旧宣传费 collected in June.
INSERT INTO FWXZK (FWXZ_DH, FWXZ_XZ) VALUES ('01', '商业');
INSERT INTO FWXZK (FWXZ_DH, FWXZ_XZ) VALUES ('02', '办公');
INSERT INTO FWXZK (FWXZ_DH, FWXZ_XZ) VALUES ('03', '住宅');
UPDATE 车位申请登记表 SET 车位ID = (SELECT c.ID FROM 车位说明表 c WHERE c.管理处 = 车位申请登记表.管理处 AND c.车库编号 = 车位申请登记表.车库编号 AND c.车位编号 = 车位申请登记表.车位编号) WHERE 车位编号 IS NOT NULL;
INSERT INTO WYZJ (GYD, DJ_ID, ZJ_LX, ZJ_CNY, ZJ_NY, 日期, ZJ_JE, 收入, 费用说明, ZJ_SKRQ, 收款方式, 收款人) VALUES ('02', (SELECT MIN(登记ID) FROM 车位申请登记表 WHERE 管理处 = '02' AND 车位编号 = 'B1-001'), '06', '202606', '202606', '2026-06-01 00:00:00', 212.00, 200.00, '六月车位租金', '2026-06-08 00:00:00', '现金', '李华');
INSERT INTO WYZJ (GYD, DJ_ID, ZJ_LX, ZJ_CNY, ZJ_NY, 日期, ZJ_JE, 收入, 费用说明) VALUES ('02', (SELECT MAX(登记ID) FROM 车位申请登记表 WHERE 牌照号 = '浙C20260'), '06', '202606', '202606', '2026-06-01 00:00:00', 212.00, 200.00, '六月临时停车费（非固定）');
INSERT INTO WYZJ (GYD, CW_ID, ZJ_LX, ZJ_CNY, ZJ_NY, 日期, ZJ_JE, 收入, 费用说明, ZJ_SKRQ, 收款方式, 收款人) VALUES ('02', (SELECT 车位产权.ID FROM 车位产权 INNER JOIN 车位说明表 ON 车位产权.车位ID = 车位说明表.ID WHERE 车位说明表.管理处 = '02' AND 车位说明表.车位编号 = 'B1-005'), '06', '202606', '202606', '2026-06-01 00:00:00', 159.00, 150.00, '六月车位管理费（产权人）', '2026-06-15 00:00:00', '现金', '李华');
INSERT INTO 合同信息 (合同编号, 流水号, 区域代号, 合同类型, 合同名称, 对方单位, 客户编号, 座落, 合同金额, 起租日期, 终止日期, 签约人, 对方签约人, 合同状态, 提交日期, 流转结束日期, 流转通过, 合同签订日期, 合同生效日期, 对应部门, 合同中止日期) VALUES ('HT2026-0601', 601, '01', '01', '广告位租赁合同', '晴廊广告有限公司', 'SY0001', '晴廊路88号A座101外墙', 12000.00, '2026-06-01 00:00:00', '2026-08-31 00:00:00', '张明', '刘洋', '已中止', '2026-05-20 09:00:00', '2026-05-25 16:00:00', 1, '2026-05-28 10:00:00', '2026-06-01 00:00:00', 'D01', '2026-08-31 00:00:00');
INSERT INTO 合同实际流转路径设置 (合同编号, 部门编号, 岗位编号, 决策权, 环节序号, 单级流转) VALUES ('HT2026-0601', 'D01', 'P0101', 1, 1, 0);
INSERT INTO 合同实际流转路径设置 (合同编号, 部门编号, 岗位编号, 决策权, 环节序号, 单级流转) VALUES ('HT2026-0601', 'D02', 'P0201', 1, 2, 0);
INSERT INTO 合同流转信息表 (合同编号, 环节序号, 部门编号, 岗位编号, 决策权, 意见, 日期, 同意, 审批人) VALUES ('HT2026-0601', 1, 'D01', 'P0101', 1, '同意', '2026-05-22 00:00:00', 1, '张明');
INSERT INTO 合同流转信息表 (合同编号, 环节序号, 部门编号, 岗位编号, 决策权, 意见, 日期, 同意, 审批人) VALUES ('HT2026-0601', 2, 'D02', 'P0201', 1, '同意', '2026-05-25 16:00:00', 1, '张明');
INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期, 终止日期) VALUES ((SELECT ID FROM 合同信息 WHERE 合同编号 = 'HT2026-0601'), (SELECT MIN(hu.单元ID) FROM 合同单元信息 hu INNER JOIN 合同信息 h ON h.ID = hu.合同ID WHERE h.合同编号 = 'HT2025-0001'), '2026-06-01 00:00:00', '2026-08-31 00:00:00');
INSERT INTO WYZJ (合同编号, 客户编号, GYD, ZJ_LX, ZJ_CNY, ZJ_NY, 日期, ZJ_JE, 收入, 费用说明, ZJ_SKRQ, 收款方式, 收款人) VALUES ('HT2026-0601', 'SY0001', '01', '02', '202606', '202606', '2026-06-01 00:00:00', 4240.00, 4000.00, '六月广告位租金', '2026-06-18 00:00:00', '转账', '李华');
INSERT INTO WYZJ (合同编号, 客户编号, GYD, ZJ_LX, ZJ_CNY, ZJ_NY, 日期, ZJ_JE, 收入, 费用说明, ZJ_SKRQ, 收款方式, 收款人) VALUES ('HT2025-0001', 'SY0001', '01', '11', '202212', '202212', '2022-12-01 00:00:00', 318.00, 300.00, '旧宣传费（项目已停用，六月补收）', '2026-06-22 00:00:00', '现金', '李华');
