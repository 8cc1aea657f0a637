-- Payment-notice formats: 租赁通知单 by charge-item code, 能耗费通知单 by display
-- name (能耗费, 空调费, 电费), both used by 商管一部; 租赁通知单 has a layout in
-- the database with every kind of element and a picture (kind 99) that only
-- the notice printer draws. 停车通知单 keeps its layout in the files
-- 停车通知单.INI and 停车通知单Print.INI of the data folder.
INSERT INTO 通知单类型 (ID, 类型名称, 按显示名, 纸宽, 纸长) VALUES (1, '租赁通知单', 0, 210, 140);
INSERT INTO 通知单类型 (ID, 类型名称, 按显示名, 纸宽, 纸长) VALUES (2, '能耗费通知单', 1, 210, 297);
INSERT INTO 通知单类型 (ID, 类型名称, 按显示名) VALUES (3, '停车通知单', 0);

INSERT INTO 通知单类型对应收费项目 (类型, 收费项目, 显示明细) VALUES ('租赁通知单', '01', 0);
INSERT INTO 通知单类型对应收费项目 (类型, 收费项目, 显示明细) VALUES ('租赁通知单', '02', 0);
INSERT INTO 通知单类型对应收费项目 (类型, 收费项目, 显示明细) VALUES ('租赁通知单', '09', 0);
INSERT INTO 通知单类型对应收费项目 (类型, 收费项目, 显示明细) VALUES ('能耗费通知单', '能耗费', 1);
INSERT INTO 通知单类型对应收费项目 (类型, 收费项目, 显示明细) VALUES ('能耗费通知单', '空调费', 0);
INSERT INTO 通知单类型对应收费项目 (类型, 收费项目, 显示明细) VALUES ('能耗费通知单', '电费', 1);
INSERT INTO 通知单类型对应收费项目 (类型, 收费项目, 显示明细) VALUES ('停车通知单', '06', 0);

INSERT INTO 通知单使用部门设置 (通知单类型ID, 部门代号, 部门名称, 设置日期, CzyDH, 现行部门代号) VALUES (1, 'D01', '商管一部', '2024-01-01 00:00:00', '1001', 'D01');
INSERT INTO 通知单使用部门设置 (通知单类型ID, 部门代号, 部门名称, 设置日期, CzyDH, 现行部门代号) VALUES (2, 'D01', '商管一部', '2024-01-01 00:00:00', '1001', 'D01');
INSERT INTO 通知单使用部门设置 (通知单类型ID, 部门代号, 部门名称, 设置日期, CzyDH, 现行部门代号) VALUES (2, 'D02', '财务部', '2024-03-05 00:00:00', '1001', 'D02');

INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('租赁通知单', '单据年月', 1, -1, 20.0, 22.0, 0, 0, '宋体', 10, 'YYYY');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('租赁通知单', '客户名称', 1, -1, 20.0, 30.0, 0, 0, '宋体', 10, 'T');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('租赁通知单', '合同编号', 1, -1, 120.0, 30.0, 0, 0, '宋体', 10, 'T');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('租赁通知单', '座落', 1, -1, 20.0, 37.0, 0, 0, '宋体', 10, 'T');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('租赁通知单', '收款银行', 2, -1, 20.0, 112.0, 0, 0, '宋体', 9, 'T');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('租赁通知单', '收款账号', 2, -1, 20.0, 118.0, 0, 0, '宋体', 9, 'T');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('租赁通知单', '线0', 3, -1, 15.0, 45.0, 195.0, 45.0, NULL, NULL, NULL);
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('租赁通知单', '线1', 3, -1, 15.0, 100.0, 195.0, 100.0, NULL, NULL, NULL);
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('租赁通知单', '文字0', 4, -1, 80.0, 8.0, 0, 0, '黑体', 16, '租赁费用缴款通知单');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('租赁通知单', '文字1', 4, -1, 175.0, 8.0, 0, 0, '宋体', 9, '客户联');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('租赁通知单', '收费项目名称', 5, -1, 20.0, 50.0, 0, 0, '宋体', 9, NULL);
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('租赁通知单', '本月应收', 5, -1, 120.0, 50.0, 0, 0, '宋体', 9, NULL);
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('租赁通知单', '打印日期', 6, -1, 150.0, 125.0, 0, 0, '宋体', 9, 'T');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('租赁通知单', '合计金额', 7, -1, 190.0, 92.0, 0, 0, '宋体', 10, 'C');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('租赁通知单', '合计金额(大写)', 8, -1, 20.0, 92.0, 0, 0, '宋体', 10, 'C');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('租赁通知单', '条码', 9, -1, 140.0, 104.0, 0, 0, '宋体', 9, 'T');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('租赁通知单', '明细项目名称', 10, -1, 20.0, 60.0, 0, 0, '宋体', 9, NULL);
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('租赁通知单', '明细本月应收', 10, -1, 120.0, 60.0, 0, 0, '宋体', 9, NULL);
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('租赁通知单', '标志', 99, -1, 15.0, 5.0, 0, 0, NULL, NULL, 'logo.bmp');
