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
INSERT INTO WYZJ (GYD, DJ_ID, ZJ_LX, ZJ_CNY, 日期, ZJ_JE, ZJ_SKRQ, 收款方式, 收款人) VALUES ('02', (SELECT MAX(登记ID) FROM 车位申请登记表 WHERE 牌照号 = '浙C20260'), '06', substr('{today-30}', 1, 4) || substr('{today-30}', 6, 2), '{today-30}', 200.00, '{today-28}', '现金', '李华');
INSERT INTO WYZJ (GYD, DJ_ID, ZJ_LX, ZJ_CNY, 日期, ZJ_JE) VALUES ('02', (SELECT MAX(登记ID) FROM 车位申请登记表 WHERE 牌照号 = '浙C20260'), '06', substr('{today}', 1, 4) || substr('{today}', 6, 2), '{today}', 200.00);
