-- Offices, charge items, units of measure and the settings the windows read.
INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号, GYD_DZ, GYD_TEL, 单位名称, 开户银行, 银行账号, 中台数据推送) VALUES ('01', '晴廊中心', 1, 'D01', '晴廊路88号', '0571-88000001', '晴廊商业管理有限公司', '晴廊银行城东支行 6222000011112222', '6222000011112222', 0);
INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号, GYD_DZ, GYD_TEL, 单位名称, 开户银行, 银行账号, 中台数据推送) VALUES ('02', '晴廊广场', 1, 'D01', '晴廊路99号', '0571-88000002', '晴廊商业管理有限公司', '晴廊银行城东支行 6222000011112222', '6222000011112222', 1);
INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号, GYD_DZ, GYD_TEL, 单位名称, 开户银行, 银行账号, 中台数据推送) VALUES ('03', '晴廊公寓', 0, 'D01', '晴廊路101号', '0571-88000003', '晴廊商业管理有限公司', '晴廊银行城东支行 6222000011112222', '6222000011112222', 0);
INSERT INTO 职能部门对应管理项目设置 (职能部门编号, 管理处代号) VALUES ('D01', '01');
INSERT INTO 职能部门对应管理项目设置 (职能部门编号, 管理处代号) VALUES ('D01', '02');
INSERT INTO 职能部门对应管理项目设置 (职能部门编号, 管理处代号) VALUES ('D01', '03');
-- 财务部 answers the second step of the lease and termination paths of both
-- shopping offices.
INSERT INTO 职能部门对应管理项目设置 (职能部门编号, 管理处代号) VALUES ('D02', '01');
INSERT INTO 职能部门对应管理项目设置 (职能部门编号, 管理处代号) VALUES ('D02', '02');
INSERT INTO 计量单位列表 (单位名称) VALUES ('平方米');
INSERT INTO 计量单位列表 (单位名称) VALUES ('月');
INSERT INTO 计量单位列表 (单位名称) VALUES ('度');
INSERT INTO 计量单位列表 (单位名称) VALUES ('吨');
INSERT INTO 计量单位列表 (单位名称) VALUES ('立方米');
INSERT INTO 计量单位列表 (单位名称) VALUES ('个');
INSERT INTO 计量单位列表 (单位名称) VALUES ('次');
INSERT INTO 计量单位列表 (单位名称) VALUES ('台');
INSERT INTO SetupSFXM (DH, XM, 收费类别, 对应科目, 显示名称) VALUES ('01', '租金', '日常收费', '6001', '租金');
INSERT INTO SetupSFXM (DH, XM, 收费类别, 对应科目, 显示名称) VALUES ('02', '物业管理费', '日常收费', '6002', '物业费');
INSERT INTO SetupSFXM (DH, XM, 收费类别, 对应科目, 显示名称) VALUES ('03', '空调费', '日常收费', '6003', '空调费');
INSERT INTO SetupSFXM (DH, XM, 收费类别, 对应科目, 显示名称) VALUES ('04', '电费', '代收费', '2241', '电费');
INSERT INTO SetupSFXM (DH, XM, 收费类别, 对应科目, 显示名称) VALUES ('05', '水费', '代收费', '2242', '水费');
INSERT INTO SetupSFXM (DH, XM, 收费类别, 对应科目, 显示名称) VALUES ('06', '停车费', '停车收费', '6004', '停车费');
INSERT INTO SetupSFXM (DH, XM, 收费类别, 对应科目, 显示名称) VALUES ('07', '租赁押金', '押金', '2243', '押金');
INSERT INTO SetupSFXM (DH, XM, 收费类别, 对应科目, 显示名称) VALUES ('08', '装修押金', '装修收费', '2244', '装修押金');
INSERT INTO SetupSFXM (DH, XM, 收费类别, 对应科目, 显示名称) VALUES ('09', '垃圾清运费', '日常收费', '6005', '垃圾清运费');
INSERT INTO SetupSFXM (DH, XM, 收费类别, 对应科目, 显示名称) VALUES ('10', '能耗费', '代收费', '2245', '能耗费');
INSERT INTO SetupSFXM (DH, XM, 收费类别, 对应科目, 显示名称, 终止日期) VALUES ('11', '旧宣传费', '日常收费', '6009', '宣传费', '2022-12-31 00:00:00');
INSERT INTO 系统设置表 (名称, 值) VALUES ('TORVANE推送中间接口', 'http://127.0.0.1:18080/torvane/push');
INSERT INTO 系统设置表 (名称, 值) VALUES ('TORVANE客户ID中间接口', 'http://127.0.0.1:18080/torvane/customer');
INSERT INTO 系统设置表 (名称, 值) VALUES ('扫码支付接口URL', 'http://127.0.0.1:18081/pay');
INSERT INTO 系统设置表 (名称, 值) VALUES ('获取PC小票接口', 'http://127.0.0.1:18082/receipt-no');
INSERT INTO 系统设置表 (名称, 值) VALUES ('全电发票客户ID', 'QL-DEMO-0001');
INSERT INTO 系统设置表 (名称, 值) VALUES ('全电发票PC开票接口', 'http://127.0.0.1:18082/invoice');
INSERT INTO 系统设置表 (名称, 值) VALUES ('全电发票查询接口', 'http://127.0.0.1:18082/query');
INSERT INTO Temp_Type (TypeName, Value, Character) VALUES ('商用物业客户', '年份', 'KH');
INSERT INTO Temp_Type (TypeName, Value, Character) VALUES ('租赁合同', '年份+月份', 'HT');
INSERT INTO 封帐 (职能部门代号, 封帐日期, 封帐年月, 管理处) VALUES ('D01', '2026-10-31 00:00:00', '202610', '01');
-- The department manager's post opens the contract-expiry reminder, 30 days ahead.
INSERT INTO 合同提醒设置 (部门代号, 岗位代号, 提前天数, 启用提醒) VALUES ('D01', 'P0101', 30, 1);
