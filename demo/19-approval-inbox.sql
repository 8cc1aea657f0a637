-- Contracts waiting for the manager of 商管一部 (post P0101, user 1001) in the
-- approval inbox: HT2025-0014 in a single-level flow (the manager and the
-- accountant answer at once), with two attached files of the same name, its
-- charge segments and the first rent rows drawn from them (one collected);
-- HT2025-0015 at step 2 of a sequential flow, after the accountant.
-- HT2025-0005 to HT2025-0007 are those the manager answered.
INSERT INTO 合同信息 (合同编号, 流水号, 区域代号, 合同类型, 合同名称, 对方单位, 客户编号, 座落, 面积, 合同金额, 起租日期, 终止日期, 主要条款, 签约人, 对方签约人, 合同状态, 提交日期, 流转结束日期, 流转通过, 合同签订日期, 存档合同编号, 合同生效日期, 合同中止日期, 中止原因, 对应部门, 是否是合格供方) VALUES ('HT2025-0014', 14, '01', '01', '商铺租赁合同', '晴廊星辰贸易有限公司', 'KH2025-000001', '晴廊路88号B座204', 150.30, 177750.00, '{today+15}', '{today+744}', '一、租赁用途：日用百货展示及零售。二、租金按月预付，每月5日前付清。三、前两个月为装修免租期。', '张明', '周晓峰', '审批中', '{today-1}', NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'D01', 1);
INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期) VALUES ((SELECT ID FROM 合同信息 WHERE 合同编号 = 'HT2025-0014'), (SELECT 室表.S_ID FROM 室表 INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'A2' AND 室表.室 = '204' AND 室表.结束日期 IS NULL), '{today+15}');
INSERT INTO 合同实际流转路径设置 (合同编号, 部门编号, 岗位编号, 决策权, 环节序号, 单级流转) VALUES ('HT2025-0014', 'D01', 'P0101', 1, 1, 1);
INSERT INTO 合同实际流转路径设置 (合同编号, 部门编号, 岗位编号, 决策权, 环节序号, 单级流转) VALUES ('HT2025-0014', 'D02', 'P0201', 0, 2, 1);
INSERT INTO 合同流转信息表 (合同编号, 环节序号, 部门编号, 岗位编号, 决策权) VALUES ('HT2025-0014', 0, 'D01', 'P0101', 1);
INSERT INTO 合同流转信息表 (合同编号, 环节序号, 部门编号, 岗位编号, 决策权) VALUES ('HT2025-0014', 0, 'D02', 'P0201', 0);
INSERT INTO 合同信息附件 (合同ID, 名称, 附件, 类别) VALUES ((SELECT ID FROM 合同信息 WHERE 合同编号 = 'HT2025-0014'), '租赁方案.txt', 'Leasing plan, first draft: rent 1800 per month, two months rent-free for fitting out.', '文件');
INSERT INTO 合同信息附件 (合同ID, 名称, 附件, 类别) VALUES ((SELECT ID FROM 合同信息 WHERE 合同编号 = 'HT2025-0014'), '租赁方案.txt', 'Leasing plan, revised: rent 1850 per month, one month rent-free, deposit of two months.', '文件');
INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 收费项目名称, 起始日期, 终止日期, 按天计费, 按数量, 按面积, 按抄见数, 单价, 计量单位, 固定金额, 减免月份, 减免天数, 计费间隔, 计费日期, 账期, 滞纳金费率, 通知单打印起始月份, 通知单打印月份数, 首月独立) VALUES ('HT2025-0014', '01', '租金', '{today+15}', '{today+744}', 0, 0, 0, 0, NULL, NULL, 7406.25, '1', '0', 1, 1, 5, 0.5, NULL, 1, 0);
INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 收费项目名称, 起始日期, 终止日期, 按天计费, 按数量, 按面积, 按抄见数, 单价, 计量单位, 固定金额, 减免月份, 减免天数, 计费间隔, 计费日期, 账期, 滞纳金费率, 通知单打印起始月份, 通知单打印月份数, 首月独立) VALUES ('HT2025-0014', '02', '物业管理费', '{today+15}', '{today+744}', 1, 0, 1, 0, 12.5, '平方米', NULL, NULL, NULL, 1, 1, 5, 0.5, NULL, 1, 1);
INSERT INTO 合同信息 (合同编号, 流水号, 区域代号, 合同类型, 合同名称, 对方单位, 客户编号, 座落, 面积, 合同金额, 起租日期, 终止日期, 主要条款, 签约人, 对方签约人, 合同状态, 提交日期, 流转结束日期, 流转通过, 合同签订日期, 存档合同编号, 合同生效日期, 合同中止日期, 中止原因, 对应部门, 是否是合格供方) VALUES ('HT2025-0015', 15, '01', '01', '房屋租赁合同', '晴廊云帆软件有限公司', 'KH2025-000002', '晴廊路88号B座205', 72.00, 108216.00, '{today+20}', '{today+384}', '一、租赁用途：办公。二、租金按季度预付。三、物业管理费另行按月缴纳。', '张明', '林一帆', '审批中', '{today-4}', NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'D01', 0);
INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期) VALUES ((SELECT ID FROM 合同信息 WHERE 合同编号 = 'HT2025-0015'), (SELECT 室表.S_ID FROM 室表 INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'A2' AND 室表.室 = '205' AND 室表.结束日期 IS NULL), '{today+20}');
INSERT INTO 合同实际流转路径设置 (合同编号, 部门编号, 岗位编号, 决策权, 环节序号, 单级流转) VALUES ('HT2025-0015', 'D02', 'P0201', 0, 1, 0);
INSERT INTO 合同实际流转路径设置 (合同编号, 部门编号, 岗位编号, 决策权, 环节序号, 单级流转) VALUES ('HT2025-0015', 'D01', 'P0101', 1, 2, 0);
INSERT INTO 合同流转信息表 (合同编号, 环节序号, 部门编号, 岗位编号, 决策权, 意见, 日期, 同意, 审批人) VALUES ('HT2025-0015', 1, 'D02', 'P0201', 0, '租金已按季度核算，同意', '{today-2}', 1, '张明');
INSERT INTO 合同流转信息表 (合同编号, 环节序号, 部门编号, 岗位编号, 决策权) VALUES ('HT2025-0015', 2, 'D01', 'P0101', 1);
-- The receipt of the collected rent (9 % VAT).
INSERT INTO 票据入库单 (入库单编号, 票据类型编号, 入库日期, 起始编号, 终止编号, 张数, 入库人) VALUES ('PJ2025-01', '03', '{today-30}', '00012345', '00012345', 1, '李华');
INSERT INTO 票据 (入库单编号, 票据编号, 开票部门编号, 开票日期, 付款人, 金额, 预开, 收款日期, 开票人, 收款人, 收款方式, 管理处, 合同编号, 无需打印票据, 税额) VALUES ('PJ2025-01', '00012345', 'D01', '{today-1}', '晴廊星辰贸易有限公司', 7406.25, 0, '{today-1}', '张明', '张明', '转账', '01', 'HT2025-0014', 1, 611.53);
INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 项目, 金额, 税率, 税额, 不含税金额, 科目代号, 收费项目代号, 应税科目, 非日常) VALUES ((SELECT ID FROM 票据 WHERE 入库单编号 = 'PJ2025-01' AND 票据编号 = '00012345'), 'PJ2025-01', '00012345', '租金', 7406.25, 0.09, 611.53, 6794.72, '6001', '01', '22210101', 0);
INSERT INTO WYZJ (合同编号, 客户编号, GYD, ZJ_LX, ZJ_CNY, ZJ_NY, 日期范围, 收费时段ID, ZJ_JE, 单价, 实耗数, 费用说明, ZJ_SKRQ, 收款方式, 收款人, 票据入库单编号, 发票号码, 收入) VALUES ('HT2025-0014', 'KH2025-000001', '01', '01', substr('{today+15}', 1, 4) || substr('{today+15}', 6, 2), substr('{today+15}', 1, 4) || substr('{today+15}', 6, 2), '从' || substr('{today+15}', 1, 10) || '至' || substr('{today+45}', 1, 10) || '止', (SELECT ID FROM 合同收费标准设置 WHERE 合同编号 = 'HT2025-0014' AND 收费项目代号 = '01'), 7406.25, NULL, NULL, '租金', '{today-1}', '转账', '张明', 'PJ2025-01', '00012345', 6794.72);
INSERT INTO WYZJ (合同编号, 客户编号, GYD, ZJ_LX, ZJ_CNY, ZJ_NY, 日期范围, 收费时段ID, ZJ_JE, 费用说明) VALUES ('HT2025-0014', 'KH2025-000001', '01', '01', substr('{today+46}', 1, 4) || substr('{today+46}', 6, 2), substr('{today+46}', 1, 4) || substr('{today+46}', 6, 2), '从' || substr('{today+46}', 1, 10) || '至' || substr('{today+75}', 1, 10) || '止', (SELECT ID FROM 合同收费标准设置 WHERE 合同编号 = 'HT2025-0014' AND 收费项目代号 = '01'), 7406.25, '租金');
INSERT INTO WYZJ (合同编号, 客户编号, GYD, ZJ_LX, ZJ_CNY, ZJ_NY, 日期范围, 收费时段ID, ZJ_JE, 单价, 实耗数, 费用说明) VALUES ('HT2025-0014', 'KH2025-000001', '01', '02', substr('{today+15}', 1, 4) || substr('{today+15}', 6, 2), substr('{today+15}', 1, 4) || substr('{today+15}', 6, 2), '从' || substr('{today+15}', 1, 10) || '至' || substr('{today+45}', 1, 10) || '止', (SELECT ID FROM 合同收费标准设置 WHERE 合同编号 = 'HT2025-0014' AND 收费项目代号 = '02'), 1878.75, 12.5, 150.3, '物业管理费');
