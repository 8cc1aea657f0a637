-- Renovations in office 01 (晴廊中心), in 张明's building scope: a tenant's
-- in progress (contract HT2025-0009, B座 105), an owner's in progress
-- (晴廊置业, A座 204 and 301), and a tenant's finished five days ago (B座 201).
INSERT INTO 装修登记 (ZH_ID, 登记日期, 地址, 业主姓名, 业主联系方法, 开工日期, 装修单位, 装修负责人, 装修负责人联系方法, 设计图, 领取须知, 认可, 完工日期, 办理人, 业主, 区域代号) VALUES ((SELECT ID FROM 合同信息 WHERE 合同编号 = 'HT2025-0009'), '{today-20}', '[晴廊路88号B座 105]', '晴廊云帆软件有限公司', '0571-88002002', '{today-18}', '杭州好家装饰工程有限公司', '王建', '13900001111', 1, 1, 1, NULL, '张明', 0, '01');
INSERT INTO 装修登记单元 (登记ID, 单元ID) VALUES ((SELECT MAX(ID) FROM 装修登记), (SELECT S_ID FROM 室表 WHERE 室 = '105' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A2')));

INSERT INTO 装修登记 (ZH_ID, 登记日期, 地址, 业主姓名, 业主联系方法, 开工日期, 装修单位, 装修负责人, 装修负责人联系方法, 设计图, 领取须知, 认可, 完工日期, 办理人, 业主, 区域代号) VALUES ((SELECT 业主ID FROM 业主信息 WHERE 业主编号 = 'YZ0001'), '{today-12}', '[晴廊路88号A座 204、301]', '晴廊置业有限公司', '0571-88001234', '{today-10}', '晴廊建设装饰有限公司', '李强', '13900002222', 1, 1, 0, NULL, '张明', 1, '01');
INSERT INTO 装修登记单元 (登记ID, 单元ID) VALUES ((SELECT MAX(ID) FROM 装修登记), (SELECT S_ID FROM 室表 WHERE 室 = '204' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A1')));
INSERT INTO 装修登记单元 (登记ID, 单元ID) VALUES ((SELECT MAX(ID) FROM 装修登记), (SELECT S_ID FROM 室表 WHERE 室 = '301' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A1')));

INSERT INTO 装修登记 (ZH_ID, 登记日期, 地址, 业主姓名, 业主联系方法, 开工日期, 装修单位, 装修负责人, 装修负责人联系方法, 设计图, 领取须知, 认可, 完工日期, 办理人, 业主, 区域代号) VALUES ((SELECT ID FROM 合同信息 WHERE 合同编号 = 'HT2025-0009'), '{today-60}', '[晴廊路88号B座 201]', '晴廊云帆软件有限公司', '0571-88002002', '{today-58}', '杭州好家装饰工程有限公司', '王建', '13900001111', 1, 1, 1, '{today-5}', '张明', 0, '01');
INSERT INTO 装修登记单元 (登记ID, 单元ID, 完工日期) VALUES ((SELECT MAX(ID) FROM 装修登记), (SELECT S_ID FROM 室表 WHERE 室 = '201' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A2')), '{today-5}');

-- The units of the two open registrations are under renovation.
UPDATE 室表 SET 装修日期 = '{today-20}', 装修结束日期 = NULL WHERE 室 = '105' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A2');
UPDATE 室表 SET 装修日期 = '{today-12}', 装修结束日期 = NULL WHERE 室 IN ('204', '301') AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A1');

-- The owner's registration keeps its design plan (the content is filled in
-- from the demo files when the demo is loaded).
INSERT INTO 装修附件情况 (装修ID, 文件名) VALUES ((SELECT ID FROM 装修登记 WHERE 地址 = '[晴廊路88号A座 204、301]'), '装修须知.txt');
