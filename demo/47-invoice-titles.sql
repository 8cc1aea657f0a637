-- A few buyer titles of the front desk's invoice-title library (发票抬头库):
-- companies with full tax data for special invoices, and a private buyer
-- with only a phone for the e-invoice.
INSERT INTO 发票抬头库 (纳税人名称, 纳税人识别号, 地址电话, 银行账号, 拼音, 手机号码, 电子信箱) VALUES ('杭州星河咖啡有限公司', '91330100MA2H0XK01A', '杭州市晴廊路88号 0571-86000001', '晴廊银行城东支行 6222000033334444', 'XHKF', '13800000001', 'finance@xinghe-coffee.example.cn');
INSERT INTO 发票抬头库 (纳税人名称, 纳税人识别号, 地址电话, 银行账号, 拼音, 手机号码, 电子信箱) VALUES ('晨光文具（杭州）有限公司', '91330100MA2H0XK02B', '杭州市晴廊路99号 0571-86000002', '晴廊银行城东支行 6222000055556666', 'CGWJ', NULL, 'invoice@chenguang.example.cn');
INSERT INTO 发票抬头库 (纳税人名称, 纳税人识别号, 地址电话, 银行账号, 拼音, 手机号码, 电子信箱) VALUES ('北方贸易有限公司', '91110105MA01XK03C', NULL, NULL, 'BFMY', '13900000003', NULL);
INSERT INTO 发票抬头库 (纳税人名称, 纳税人识别号, 地址电话, 银行账号, 拼音, 手机号码, 电子信箱) VALUES ('王小明', '330106199001011234', NULL, NULL, 'WXM', '13700000004', NULL);
