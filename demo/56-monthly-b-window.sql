-- The comprehensive monthly report B window: the neighbourhood committee of
-- 晴廊中心 over its two towers A1 and A2 (its owners' receivables give the
-- committee's line), the addresses of two parking registrations, and a
-- registration of the ground car park without a fixed space ("非固定") with
-- this month's and last month's fees.
INSERT INTO YWH (YWH_MC, GYD_DH) VALUES ('晴廊路业委会', '01');
INSERT INTO YWH_FW (YWH_ID, L_ID) VALUES ((SELECT MAX(YWH_ID) FROM YWH WHERE YWH_MC = '晴廊路业委会'), (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A1'));
INSERT INTO YWH_FW (YWH_ID, L_ID) VALUES ((SELECT MAX(YWH_ID) FROM YWH WHERE YWH_MC = '晴廊路业委会'), (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A2'));
UPDATE 车位申请登记表 SET 地址 = '晴廊路99号1号楼' WHERE 管理处 = '02' AND 车位编号 = 'B1-001';
UPDATE 车位申请登记表 SET 地址 = '广场南街6号' WHERE 管理处 = '02' AND 车位编号 = 'P-01';
INSERT INTO 车位申请登记表 (管理处, 车库编号, 车位编号, 地址, 牌照号, 车主姓名, 联系电话, ZH_ID, 结账日期, 停车证编号, 登记日期, 注销日期) VALUES ('02', 'G2', NULL, '广场南街8号', '浙C20260', '钱进', '13700000056', NULL, NULL, 'TC0206', '{today-200}', NULL);
INSERT INTO 票据 (入库单编号, 票据编号, 开票部门编号, 开票日期, 付款人, 金额, 预开, 收款日期, 开票人, 收款人, 收款方式, 管理处, DJ_ID, 无需打印票据, 税额) VALUES ('SJ2023-HIST', '00000183', 'D01', '{today-28}', '钱进', 200.00, 0, '{today-28}', '李华', '李华', '现金', '02', (SELECT MAX(登记ID) FROM 车位申请登记表 WHERE 牌照号 = '浙C20260'), 1, 16.51);
INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 项目, 金额, 税率, 税额, 不含税金额, 科目代号, 收费项目代号, 应税科目, 非日常) VALUES ((SELECT ID FROM 票据 WHERE 入库单编号 = 'SJ2023-HIST' AND 票据编号 = '00000183'), 'SJ2023-HIST', '00000183', '停车费', 200.00, 0.09, 16.51, 183.49, '6004', '06', '22210101', 0);
INSERT INTO WYZJ (GYD, DJ_ID, ZJ_LX, ZJ_CNY, 日期, ZJ_JE, ZJ_SKRQ, 收款方式, 收款人, 收入, 票据入库单编号, 发票号码) VALUES ('02', (SELECT MAX(登记ID) FROM 车位申请登记表 WHERE 牌照号 = '浙C20260'), '06', substr('{today-30}', 1, 4) || substr('{today-30}', 6, 2), '{today-30}', 200.00, '{today-28}', '现金', '李华', 183.49, 'SJ2023-HIST', '00000183');
INSERT INTO WYZJ (GYD, DJ_ID, ZJ_LX, ZJ_CNY, 日期, ZJ_JE) VALUES ('02', (SELECT MAX(登记ID) FROM 车位申请登记表 WHERE 牌照号 = '浙C20260'), '06', substr('{today}', 1, 4) || substr('{today}', 6, 2), '{today}', 200.00);
