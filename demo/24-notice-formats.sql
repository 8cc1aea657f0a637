-- Payment-notice formats: 租赁通知单 by charge-item code, 能耗费通知单 by display
-- name (能耗费, 空调费, 电费), both used by 商管一部; 租赁通知单 has a layout in
-- the database with every kind of element and a picture (kind 99) that only
-- the notice printer draws. 能耗费通知单 and 停车通知单 have their layouts in
-- the database too, the same as their layout files 能耗费通知单Print.INI and
-- 停车通知单Print.INI of the data folder (停车通知单.INI: 180 × 100 mm), which
-- the notice window's raw layout editor opens.
INSERT INTO 通知单类型 (ID, 类型名称, 按显示名, 纸宽, 纸长) VALUES (1, '租赁通知单', 0, 210, 140);
INSERT INTO 通知单类型 (ID, 类型名称, 按显示名, 纸宽, 纸长) VALUES (2, '能耗费通知单', 1, 210, 297);
INSERT INTO 通知单类型 (ID, 类型名称, 按显示名, 纸宽, 纸长) VALUES (3, '停车通知单', 0, 180, 100);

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

INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('能耗费通知单', '标志', 99, -1, 15.0, 6.0, 0, 0, NULL, 0, 'logo.bmp');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('能耗费通知单', '文字0', 4, -1, 70.0, 10.0, 0, 0, '黑体', 16, '能耗费用缴款通知单');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('能耗费通知单', '客户名称', 1, -1, 20.0, 25.0, 0, 0, '宋体', 10, 'T');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('能耗费通知单', '座落', 1, -1, 20.0, 31.0, 0, 0, '宋体', 10, 'T');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('能耗费通知单', '单据年月', 1, -1, 150.0, 25.0, 0, 0, '宋体', 10, 'L4');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('能耗费通知单', '文字1', 4, -1, 159.0, 25.0, 0, 0, '宋体', 10, '年');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('能耗费通知单', '单据年月', 1, -1, 164.0, 25.0, 0, 0, '宋体', 10, 'R2');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('能耗费通知单', '文字2', 4, -1, 169.0, 25.0, 0, 0, '宋体', 10, '月');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('能耗费通知单', '文字3', 4, -1, 130.0, 31.0, 0, 0, '宋体', 10, '付款日期：');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('能耗费通知单', '单据付款日期', 1, -1, 150.0, 31.0, 0, 0, '宋体', 10, 'T');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('能耗费通知单', '本月应收', 1, -1, 190.0, 25.0, 0, 0, '宋体', 10, 'XZ');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('能耗费通知单', '线0', 3, -1, 15.0, 38.0, 195.0, 38.0, NULL, NULL, NULL);
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('能耗费通知单', '文字4', 4, -1, 20.0, 41.0, 0, 0, '黑体', 10, '收费项目');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('能耗费通知单', '文字5', 4, -1, 60.0, 41.0, 0, 0, '黑体', 10, '月份');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('能耗费通知单', '文字6', 4, -1, 100.0, 41.0, 0, 0, '黑体', 10, '单价');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('能耗费通知单', '文字7', 4, -1, 125.0, 41.0, 0, 0, '黑体', 10, '用量');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('能耗费通知单', '文字8', 4, -1, 160.0, 41.0, 0, 0, '黑体', 10, '金额');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('能耗费通知单', '收费项目名称_电费', 5, -1, 20.0, 48.0, 0, 0, '宋体', 9, '电费');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('能耗费通知单', '项目应收年月_电费', 5, -1, 60.0, 48.0, 0, 0, '宋体', 9, '电费');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('能耗费通知单', '显示单价_电费', 5, -1, 100.0, 48.0, 0, 0, '宋体', 9, '电费');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('能耗费通知单', '显示实耗数_电费', 5, -1, 125.0, 48.0, 0, 0, '宋体', 9, '电费');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('能耗费通知单', '本月应收_电费', 5, -1, 160.0, 48.0, 0, 0, '宋体', 9, '电费');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('能耗费通知单', '收费项目名称_能耗费', 5, -1, 20.0, 62.0, 0, 0, '宋体', 9, '能耗费');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('能耗费通知单', '项目应收年月_能耗费', 5, -1, 60.0, 62.0, 0, 0, '宋体', 9, '能耗费');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('能耗费通知单', '显示单价_能耗费', 5, -1, 100.0, 62.0, 0, 0, '宋体', 9, '能耗费');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('能耗费通知单', '显示实耗数_能耗费', 5, -1, 125.0, 62.0, 0, 0, '宋体', 9, '能耗费');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('能耗费通知单', '本月应收_能耗费', 5, -1, 160.0, 62.0, 0, 0, '宋体', 9, '能耗费');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('能耗费通知单', '收费项目名称_空调费', 5, -1, 20.0, 70.0, 0, 0, '宋体', 9, '空调费');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('能耗费通知单', '项目应收年月_空调费', 5, -1, 60.0, 70.0, 0, 0, '宋体', 9, '空调费');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('能耗费通知单', '显示单价_空调费', 5, -1, 100.0, 70.0, 0, 0, '宋体', 9, '空调费');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('能耗费通知单', '显示实耗数_空调费', 5, -1, 125.0, 70.0, 0, 0, '宋体', 9, '空调费');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('能耗费通知单', '本月应收_空调费', 5, -1, 160.0, 70.0, 0, 0, '宋体', 9, '空调费');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('能耗费通知单', '线1', 3, -1, 15.0, 78.0, 195.0, 78.0, NULL, NULL, NULL);
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('能耗费通知单', '文字9', 4, -1, 20.0, 81.0, 0, 0, '黑体', 9, '明细项目');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('能耗费通知单', '文字10', 4, -1, 50.0, 81.0, 0, 0, '黑体', 9, '表号');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('能耗费通知单', '文字11', 4, -1, 80.0, 81.0, 0, 0, '黑体', 9, '上月读数');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('能耗费通知单', '文字12', 4, -1, 105.0, 81.0, 0, 0, '黑体', 9, '本月读数');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('能耗费通知单', '文字13', 4, -1, 130.0, 81.0, 0, 0, '黑体', 9, '用量');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('能耗费通知单', '文字14', 4, -1, 160.0, 81.0, 0, 0, '黑体', 9, '金额');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('能耗费通知单', '明细项目名称', 10, -1, 20.0, 88.0, 0, 0, '宋体', 9, NULL);
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('能耗费通知单', '表具编号', 10, -1, 50.0, 88.0, 0, 0, '宋体', 9, NULL);
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('能耗费通知单', '上月抄见数', 10, -1, 80.0, 88.0, 0, 0, '宋体', 9, NULL);
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('能耗费通知单', '本月抄见数', 10, -1, 105.0, 88.0, 0, 0, '宋体', 9, NULL);
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('能耗费通知单', '实耗数', 10, -1, 130.0, 88.0, 0, 0, '宋体', 9, NULL);
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('能耗费通知单', '明细本月应收', 10, -1, 160.0, 88.0, 0, 0, '宋体', 9, NULL);
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('能耗费通知单', '线2', 3, -1, 15.0, 140.0, 195.0, 140.0, NULL, NULL, NULL);
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('能耗费通知单', '文字15', 4, -1, 20.0, 145.0, 0, 0, '宋体', 10, '大写金额：');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('能耗费通知单', '合计金额(大写)', 8, -1, 42.0, 145.0, 0, 0, '宋体', 10, 'C');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('能耗费通知单', '文字16', 4, -1, 140.0, 145.0, 0, 0, '宋体', 10, '合计：');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('能耗费通知单', '合计金额', 7, -1, 190.0, 145.0, 0, 0, '宋体', 10, 'C');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('能耗费通知单', '文字17', 4, -1, 20.0, 160.0, 0, 0, '宋体', 9, '收款单位：');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('能耗费通知单', '收款单位', 2, -1, 40.0, 160.0, 0, 0, '宋体', 9, 'T');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('能耗费通知单', '文字18', 4, -1, 20.0, 166.0, 0, 0, '宋体', 9, '开户银行：');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('能耗费通知单', '收款银行', 2, -1, 40.0, 166.0, 0, 0, '宋体', 9, 'T');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('能耗费通知单', '文字19', 4, -1, 20.0, 172.0, 0, 0, '宋体', 9, '银行账号：');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('能耗费通知单', '收款账号', 2, -1, 40.0, 172.0, 0, 0, '宋体', 9, 'T');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('能耗费通知单', '文字20', 4, -1, 120.0, 160.0, 0, 0, '宋体', 9, '联系电话：');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('能耗费通知单', '联系电话', 2, -1, 140.0, 160.0, 0, 0, '宋体', 9, 'T');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('能耗费通知单', '文字21', 4, -1, 120.0, 166.0, 0, 0, '宋体', 9, '办公地点：');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('能耗费通知单', '办公地点', 2, -1, 140.0, 166.0, 0, 0, '宋体', 9, 'T');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('能耗费通知单', '条码', 9, -1, 130.0, 178.0, 0, 0, '宋体', 9, 'T');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('能耗费通知单', '文字22', 4, -1, 125.0, 192.0, 0, 0, '宋体', 9, '打印日期：');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('能耗费通知单', '打印日期', 6, -1, 145.0, 192.0, 0, 0, '宋体', 9, 'T');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('停车通知单', '文字0', 4, -1, 60.0, 6.0, 0, 0, '黑体', 14, '停车费缴款通知单');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('停车通知单', '客户名称', 1, -1, 15.0, 20.0, 0, 0, '宋体', 10, 'T');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('停车通知单', '单据年月', 1, -1, 120.0, 20.0, 0, 0, '宋体', 10, 'YYYY');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('停车通知单', '线0', 3, -1, 10.0, 28.0, 170.0, 28.0, NULL, NULL, NULL);
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('停车通知单', '收费项目名称', 5, -1, 15.0, 32.0, 0, 0, '宋体', 9, NULL);
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('停车通知单', '本月应收', 5, -1, 120.0, 32.0, 0, 0, '宋体', 9, NULL);
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('停车通知单', '合计金额', 7, -1, 165.0, 80.0, 0, 0, '宋体', 10, 'C');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('停车通知单', '打印日期', 6, -1, 120.0, 90.0, 0, 0, '宋体', 9, 'T');
