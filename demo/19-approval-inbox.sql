-- Contracts waiting for the manager of 商管一部 (post P0101, user 1001) in the
-- approval inbox: HT2025-0012 in a single-level flow (the manager and the
-- accountant answer at once), with two attached files of the same name and
-- its charge segments; HT2025-0013 at step 2 of a sequential flow, after the
-- accountant. HT2025-0005 to HT2025-0007 are those the manager answered.
INSERT INTO 合同信息 (合同编号, 流水号, 区域代号, 合同类型, 合同名称, 对方单位, 客户编号, 座落, 面积, 合同金额, 起租日期, 终止日期, 主要条款, 签约人, 对方签约人, 合同状态, 提交日期, 流转结束日期, 流转通过, 合同签订日期, 存档合同编号, 合同生效日期, 合同中止日期, 中止原因, 对应部门, 是否是合格供方) VALUES ('HT2025-0012', 12, '01', '01', '商铺租赁合同', '晴廊星辰贸易有限公司', 'KH2025-000001', '晴廊路88号B座203', 98.75, 177750.00, '{today+15}', '{today+744}', '一、租赁用途：日用百货展示及零售。二、租金按月预付，每月5日前付清。三、前两个月为装修免租期。', '张明', '周晓峰', '审批中', '{today-1}', NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'D01', 1);
INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期, 终止日期) VALUES ((SELECT ID FROM 合同信息 WHERE 合同编号 = 'HT2025-0012'), (SELECT 室表.S_ID FROM 室表 INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'A2' AND 室表.室 = '203' AND 室表.结束日期 IS NULL), '{today+15}', '{today+744}');
INSERT INTO 合同实际流转路径设置 (合同编号, 部门编号, 岗位编号, 决策权, 环节序号, 单级流转) VALUES ('HT2025-0012', 'D01', 'P0101', 1, 1, 1);
INSERT INTO 合同实际流转路径设置 (合同编号, 部门编号, 岗位编号, 决策权, 环节序号, 单级流转) VALUES ('HT2025-0012', 'D02', 'P0201', 0, 2, 1);
INSERT INTO 合同流转信息表 (合同编号, 环节序号, 部门编号, 岗位编号, 决策权) VALUES ('HT2025-0012', 0, 'D01', 'P0101', 1);
INSERT INTO 合同流转信息表 (合同编号, 环节序号, 部门编号, 岗位编号, 决策权) VALUES ('HT2025-0012', 0, 'D02', 'P0201', 0);
INSERT INTO 合同信息附件 (合同ID, 名称, 附件, 类别) VALUES ((SELECT ID FROM 合同信息 WHERE 合同编号 = 'HT2025-0012'), '租赁方案.txt', 'Leasing plan, first draft: rent 1800 per month, two months rent-free for fitting out.', '文件');
INSERT INTO 合同信息附件 (合同ID, 名称, 附件, 类别) VALUES ((SELECT ID FROM 合同信息 WHERE 合同编号 = 'HT2025-0012'), '租赁方案.txt', 'Leasing plan, revised: rent 1850 per month, one month rent-free, deposit of two months.', '文件');
INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 收费项目名称, 起始日期, 终止日期, 按天计费, 按数量, 按面积, 按抄见数, 单价, 计量单位, 固定金额, 减免月份, 减免天数, 计费间隔, 计费日期, 账期, 滞纳金费率, 通知单打印起始月份, 通知单打印月份数, 首月独立) VALUES ('HT2025-0012', '01', '租金', '{today+15}', '{today+744}', 0, 0, 0, 0, NULL, NULL, 7406.25, '1', '0', 1, 1, 5, 0.5, NULL, 1, 0);
INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 收费项目名称, 起始日期, 终止日期, 按天计费, 按数量, 按面积, 按抄见数, 单价, 计量单位, 固定金额, 减免月份, 减免天数, 计费间隔, 计费日期, 账期, 滞纳金费率, 通知单打印起始月份, 通知单打印月份数, 首月独立) VALUES ('HT2025-0012', '02', '物业管理费', '{today+15}', '{today+744}', 1, 0, 1, 0, 12.5, '平方米', NULL, NULL, NULL, 1, 1, 5, 0.5, NULL, 1, 1);
INSERT INTO 合同信息 (合同编号, 流水号, 区域代号, 合同类型, 合同名称, 对方单位, 客户编号, 座落, 面积, 合同金额, 起租日期, 终止日期, 主要条款, 签约人, 对方签约人, 合同状态, 提交日期, 流转结束日期, 流转通过, 合同签订日期, 存档合同编号, 合同生效日期, 合同中止日期, 中止原因, 对应部门, 是否是合格供方) VALUES ('HT2025-0013', 13, '01', '01', '房屋租赁合同', '晴廊云帆软件有限公司', 'KH2025-000002', '晴廊路88号B座204', 150.30, 108216.00, '{today+20}', '{today+384}', '一、租赁用途：办公。二、租金按季度预付。三、物业管理费另行按月缴纳。', '张明', '林一帆', '审批中', '{today-4}', NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'D01', 0);
INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期, 终止日期) VALUES ((SELECT ID FROM 合同信息 WHERE 合同编号 = 'HT2025-0013'), (SELECT 室表.S_ID FROM 室表 INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'A2' AND 室表.室 = '204' AND 室表.结束日期 IS NULL), '{today+20}', '{today+384}');
INSERT INTO 合同实际流转路径设置 (合同编号, 部门编号, 岗位编号, 决策权, 环节序号, 单级流转) VALUES ('HT2025-0013', 'D02', 'P0201', 0, 1, 0);
INSERT INTO 合同实际流转路径设置 (合同编号, 部门编号, 岗位编号, 决策权, 环节序号, 单级流转) VALUES ('HT2025-0013', 'D01', 'P0101', 1, 2, 0);
INSERT INTO 合同流转信息表 (合同编号, 环节序号, 部门编号, 岗位编号, 决策权, 意见, 日期, 同意, 审批人) VALUES ('HT2025-0013', 1, 'D02', 'P0201', 0, '租金已按季度核算，同意', '{today-2}', 1, '张明');
INSERT INTO 合同流转信息表 (合同编号, 环节序号, 部门编号, 岗位编号, 决策权) VALUES ('HT2025-0013', 2, 'D01', 'P0101', 1);
