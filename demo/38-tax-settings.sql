-- Invoicing settings of 商管一部 (D01): the tax-control server and the
-- seller, one tax key per office (01 晴廊中心, 02 晴廊广场) for the
-- department's invoicing machine and the export-file numbers of both
-- offices. The tax items of the current charge items of 01 and 02 come with
-- the front-desk demo data. The demo keys' passwords are stored as older
-- data kept them (plain); the first save in the key window stores them
-- protected.
INSERT INTO 开票服务器及纳税人设置 (ID, 开票服务器域名, 服务器端口号, 纳税人识别号, 纳税人名称, 纳税人地址电话, 纳税人银行账号) VALUES (1, '127.0.0.1', '8001', '91330100MA2QL0001X', '晴廊商业管理有限公司', '晴廊路88号 0571-88000001', '晴廊银行城东支行 6222000011112222');
INSERT INTO 开票部门对应税控钥匙设置 (部门代号, 部门名称, 管理处代号, 税控钥匙标识, 税控钥匙密码, 开票机器硬盘ID, 开票机器地点, 启用日期, CzyDH, Updatedate, 营业地址及电话, 开户银行及账号, 上级部门名称) VALUES ('D01', '商管一部', '01', '661900000001', '12345678', 'WD-QL0001', '晴廊中心服务台', '2026-01-05 09:00:00', '1001', '2026-01-05 09:00:00', '晴廊路88号 0571-88000001', '晴廊银行城东支行 6222000011112222', NULL);
INSERT INTO 开票部门对应税控钥匙设置 (部门代号, 部门名称, 管理处代号, 税控钥匙标识, 税控钥匙密码, 开票机器硬盘ID, 开票机器地点, 启用日期, CzyDH, Updatedate, 营业地址及电话, 开户银行及账号, 上级部门名称) VALUES ('D01', '商管一部', '02', '661900000002', '87654321', 'WD-QL0002', '晴廊广场服务台', '2026-01-05 09:00:00', '1001', '2026-01-05 09:00:00', '晴廊路99号 0571-88000002', '晴廊银行城东支行 6222000011112222', NULL);
UPDATE 设置管理处 SET 编号字 = 1, 起始编号 = 1 WHERE GYD_DH = '01';
UPDATE 设置管理处 SET 编号字 = 2, 起始编号 = 1 WHERE GYD_DH = '02';
-- The invoicing program of 商管一部 for its VAT receipt types: 01 增值税普通发票
-- and 02 增值税专用发票 print through the tax-control window (seven lines).
INSERT INTO 票据税控机 (对应票据类型, 使用单位, 程序名称, 行数) VALUES ('01', 'D01', '百旺税控开票', 7);
INSERT INTO 票据税控机 (对应票据类型, 使用单位, 程序名称, 行数) VALUES ('02', 'D01', '百旺税控开票', 7);
