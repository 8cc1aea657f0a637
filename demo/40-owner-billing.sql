-- Owner billing: standards of YZ0001's accounts for A1-102 and A1-201 that
-- show each precision with each rounding rule (per square metre, at prices
-- with cents to round, with at most the four decimals the price column
-- holds), owner receivables of November 2026 for A1-101 (one paid), the
-- owner notice format "业主缴费通知单" in both format tables with its layout,
-- and one notice already made for November.
INSERT INTO WYDJ (ZH_ID, StDate, DH, JE, 计算方式, 精度, 取舍, 收费部门, 备注) VALUES ((SELECT 业主表.ZH_ID FROM 业主表 INNER JOIN 室表 ON 业主表.S_ID = 室表.S_ID INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'A1' AND 室表.室 = '102' AND 业主表.业主编号 = 'YZ0001'), '2026-01-01 00:00:00', '02', 13.37, '单价*建筑面积', '元', '四舍五入', 'D01', '元四舍五入');
INSERT INTO WYDJ (ZH_ID, StDate, DH, JE, 计算方式, 精度, 取舍, 收费部门, 备注) VALUES ((SELECT 业主表.ZH_ID FROM 业主表 INNER JOIN 室表 ON 业主表.S_ID = 室表.S_ID INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'A1' AND 室表.室 = '102' AND 业主表.业主编号 = 'YZ0001'), '2026-01-01 00:00:00', '09', 1.234, '单价*建筑面积', '元', '余数进位', 'D01', '元余数进位');
INSERT INTO WYDJ (ZH_ID, StDate, DH, JE, 计算方式, 精度, 取舍, 收费部门, 备注) VALUES ((SELECT 业主表.ZH_ID FROM 业主表 INNER JOIN 室表 ON 业主表.S_ID = 室表.S_ID INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'A1' AND 室表.室 = '102' AND 业主表.业主编号 = 'YZ0001'), '2026-01-01 00:00:00', '05', 0.987, '单价*建筑面积', '元', '余数舍去', 'D01', '元余数舍去');
INSERT INTO WYDJ (ZH_ID, StDate, DH, JE, 计算方式, 精度, 取舍, 收费部门, 备注) VALUES ((SELECT 业主表.ZH_ID FROM 业主表 INNER JOIN 室表 ON 业主表.S_ID = 室表.S_ID INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'A1' AND 室表.室 = '102' AND 业主表.业主编号 = 'YZ0001'), '2026-01-01 00:00:00', '03', 2.3456, '单价*建筑面积', '角', '四舍五入', 'D01', '角四舍五入');
INSERT INTO WYDJ (ZH_ID, StDate, DH, JE, 计算方式, 精度, 取舍, 收费部门, 备注) VALUES ((SELECT 业主表.ZH_ID FROM 业主表 INNER JOIN 室表 ON 业主表.S_ID = 室表.S_ID INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'A1' AND 室表.室 = '201' AND 业主表.业主编号 = 'YZ0001'), '2026-01-01 00:00:00', '02', 12.3456, '单价*建筑面积', '角', '余数进位', 'D01', '角余数进位');
INSERT INTO WYDJ (ZH_ID, StDate, DH, JE, 计算方式, 精度, 取舍, 收费部门, 备注) VALUES ((SELECT 业主表.ZH_ID FROM 业主表 INNER JOIN 室表 ON 业主表.S_ID = 室表.S_ID INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'A1' AND 室表.室 = '201' AND 业主表.业主编号 = 'YZ0001'), '2026-01-01 00:00:00', '09', 1.2345, '单价*建筑面积', '角', '余数舍去', 'D01', '角余数舍去');
INSERT INTO WYDJ (ZH_ID, StDate, DH, JE, 计算方式, 精度, 取舍, 收费部门, 备注) VALUES ((SELECT 业主表.ZH_ID FROM 业主表 INNER JOIN 室表 ON 业主表.S_ID = 室表.S_ID INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'A1' AND 室表.室 = '201' AND 业主表.业主编号 = 'YZ0001'), '2026-01-01 00:00:00', '05', 0.1234, '单价*建筑面积', '分', '四舍五入', 'D01', '分四舍五入');
INSERT INTO WYDJ (ZH_ID, StDate, DH, JE, 计算方式, 精度, 取舍, 收费部门, 备注) VALUES ((SELECT 业主表.ZH_ID FROM 业主表 INNER JOIN 室表 ON 业主表.S_ID = 室表.S_ID INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'A1' AND 室表.室 = '201' AND 业主表.业主编号 = 'YZ0001'), '2026-01-01 00:00:00', '03', 2.3456, '单价*建筑面积', '分', '余数进位', 'D01', '分余数进位');
INSERT INTO WYDJ (ZH_ID, StDate, DH, JE, 计算方式, 精度, 取舍, 收费部门, 备注) VALUES ((SELECT 业主表.ZH_ID FROM 业主表 INNER JOIN 室表 ON 业主表.S_ID = 室表.S_ID INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'A1' AND 室表.室 = '201' AND 业主表.业主编号 = 'YZ0001'), '2026-01-01 00:00:00', '10', 0.5679, '单价*建筑面积', '分', '余数舍去', 'D01', '分余数舍去');
-- November 2026 for A1-101: property management (14 × 85.5) and the fixed air-conditioning charge; the latter paid.
INSERT INTO WYZJ (ZH_ID, 业主编号, ZJ_LX, ZJ_CNY, ZJ_JE, 收费部门) VALUES ((SELECT 业主表.ZH_ID FROM 业主表 INNER JOIN 室表 ON 业主表.S_ID = 室表.S_ID INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'A1' AND 室表.室 = '101' AND 业主表.业主编号 = 'YZ0001'), 'YZ0001', '02', '202611', 1197, 'D01');
INSERT INTO 票据 (入库单编号, 票据编号, 开票部门编号, 开票日期, 付款人, 金额, 预开, 收款日期, 开票人, 收款人, 收款方式, 管理处, ZH_ID, 无需打印票据, 税额) VALUES ('SJ2023-HIST', '00000180', 'D01', '2026-11-20 00:00:00', '晴廊置业有限公司', 800.00, 0, '2026-11-20 00:00:00', '李华', '李华', '转账', '01', 1, 1, 45.28);
INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 项目, 金额, 税率, 税额, 不含税金额, 科目代号, 收费项目代号, 应税科目, 非日常) VALUES ((SELECT ID FROM 票据 WHERE 入库单编号 = 'SJ2023-HIST' AND 票据编号 = '00000180'), 'SJ2023-HIST', '00000180', '空调费', 800.00, 0.06, 45.28, 754.72, '6003', '03', '22210102', 0);
INSERT INTO WYZJ (ZH_ID, 业主编号, ZJ_LX, ZJ_CNY, ZJ_JE, 收费部门, ZJ_SKRQ, 收款方式, 收入, 票据入库单编号, 发票号码, 收款人) VALUES ((SELECT 业主表.ZH_ID FROM 业主表 INNER JOIN 室表 ON 业主表.S_ID = 室表.S_ID INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'A1' AND 室表.室 = '101' AND 业主表.业主编号 = 'YZ0001'), 'YZ0001', '03', '202611', 800, 'D01', '2026-11-20 00:00:00', '转账', 754.72, 'SJ2023-HIST', '00000180', '李华');
INSERT INTO WYZJ (ZH_ID, 业主编号, ZJ_LX, ZJ_CNY, ZJ_JE, 收费部门) VALUES ((SELECT 业主表.ZH_ID FROM 业主表 INNER JOIN 室表 ON 业主表.S_ID = 室表.S_ID INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'A1' AND 室表.室 = '101' AND 业主表.业主编号 = 'YZ0001'), 'YZ0001', '03', '202612', 800, 'D01');
INSERT INTO WYZJ (ZH_ID, 业主编号, ZJ_LX, ZJ_CNY, ZJ_JE, 收费部门) VALUES ((SELECT 业主表.ZH_ID FROM 业主表 INNER JOIN 室表 ON 业主表.S_ID = 室表.S_ID INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'A1' AND 室表.室 = '101' AND 业主表.业主编号 = 'YZ0001'), 'YZ0001', '02', '202612', 1197, 'D01');
-- The owner notice format, offered to the owner billing window of 商管一部.
INSERT INTO 自定义打印格式 (ID, 格式名称, 使用部门, 窗体名称, Sql, LSql, LOrder, 预览条件, 说明, PaperHeight, PaperWidth, 头部, 列表, 底部) VALUES (40, '业主缴费通知单', 'D01 商管一部', 'frm业主应收管理', '', '', '', '', '业主的月度缴费通知', 140, 210, 40, 8, 20);
INSERT INTO 通知单类型 (ID, 类型名称, 按显示名, 纸宽, 纸长) VALUES (40, '业主缴费通知单', 0, 210, 140);
INSERT INTO 通知单类型对应收费项目 (类型, 收费项目, 显示明细) VALUES ('业主缴费通知单', '02', 0);
INSERT INTO 通知单类型对应收费项目 (类型, 收费项目, 显示明细) VALUES ('业主缴费通知单', '03', 0);
INSERT INTO 通知单类型对应收费项目 (类型, 收费项目, 显示明细) VALUES ('业主缴费通知单', '09', 0);
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('业主缴费通知单', '', 4, -1, 80, 8, 0, 0, '黑体', 16, '业主缴费通知单');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('业主缴费通知单', '', 4, -1, 15, 22, 0, 0, '宋体', 10, '业主：');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('业主缴费通知单', '业主名称', 1, -1, 28, 22, 0, 0, '', 0, 'T');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('业主缴费通知单', '', 4, -1, 120, 22, 0, 0, '', 0, '年月：');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('业主缴费通知单', '单据年月', 1, -1, 133, 22, 0, 0, '', 0, 'L4');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('业主缴费通知单', '', 4, -1, 143, 22, 0, 0, '', 0, '年');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('业主缴费通知单', '单据年月', 1, -1, 148, 22, 0, 0, '', 0, 'R2');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('业主缴费通知单', '', 4, -1, 153, 22, 0, 0, '', 0, '月');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('业主缴费通知单', '', 3, -1, 15, 30, 195, 30, '', 0, '');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('业主缴费通知单', '', 4, -1, 15, 33, 0, 0, '', 0, '收费项目');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('业主缴费通知单', '', 4, -1, 90, 33, 0, 0, '', 0, '单价');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('业主缴费通知单', '', 4, -1, 150, 33, 0, 0, '', 0, '本月应收');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('业主缴费通知单', '收费项目', 5, -1, 15, 40, 0, 0, '', 0, '');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('业主缴费通知单', '单价', 5, -1, 90, 40, 0, 0, '', 0, '');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('业主缴费通知单', '本月应收', 5, -1, 150, 40, 0, 0, '', 0, '');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('业主缴费通知单', '', 3, -1, 15, 100, 195, 100, '', 0, '');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('业主缴费通知单', '', 4, -1, 120, 104, 0, 0, '', 0, '合计：');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('业主缴费通知单', '', 7, -1, 175, 104, 0, 0, '', 0, '');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('业主缴费通知单', '大写', 1, -1, 15, 112, 0, 0, '', 0, 'T');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('业主缴费通知单', '区域名称', 2, -1, 15, 122, 0, 0, '', 0, '');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('业主缴费通知单', '联系电话', 2, -1, 80, 122, 0, 0, '', 0, '');
INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType) VALUES ('业主缴费通知单', '', 6, -1, 150, 122, 0, 0, '', 0, '');
-- The November notice of YZ0001, with its open row stamped.
INSERT INTO 收费通知单信息 (业主编号, 单据年月, 本月应收, 合计金额, 大写, 格式, 生成日期) VALUES ('YZ0001', '202611', 1197, 1197, '壹仟壹佰玖拾柒圆整', '业主缴费通知单', '2026-11-05 00:00:00');
UPDATE WYZJ SET 收费通知ID = (SELECT MAX(ID) FROM 收费通知单信息 WHERE 业主编号 = 'YZ0001' AND 格式 = '业主缴费通知单') WHERE 业主编号 = 'YZ0001' AND ZJ_CNY = '202611' AND ZJ_LX = '02' AND ZJ_SKRQ IS NULL;
