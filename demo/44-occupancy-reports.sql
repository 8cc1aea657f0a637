-- Occupancy, rent and customer statistics: building B8 of office 02 with five
-- units whose letting changes during 2026, the contracts on them (one ended
-- early, one ending, one unit let to two contracts in turn: 802 passes
-- from the one ended early to a short let of July and August), their rents in 合同单元
-- with 单元信息, and customers of four industries (one without an industry),
-- one of them without any live contract. Try 出租率统计 and 平均单价统计 on
-- 晴廊广场 from 2026-01-01 to 2026-12-31.
INSERT INTO 楼表 (管理处, 楼编号, 地址1, 字1, 地址2, 字2, 建筑面积, 开始日期, 备注) VALUES ('02', 'B8', '广场南街', '10号', '3号楼', NULL, 410.0000, '2026-01-01 00:00:00', '统计示例楼');
-- The building is in the scope of both users who collect its rents.
INSERT INTO 楼域范围设置 (工号, 姓名, 区域代号, 区域名称, L_ID, 楼域名称, 设置日期) VALUES ('1001', '张明', '02', '晴廊广场', (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B8'), '广场南街10号3号楼', '2024-01-02 00:00:00');
INSERT INTO 楼域范围设置 (工号, 姓名, 区域代号, 区域名称, L_ID, 楼域名称, 设置日期) VALUES ('1002', '李华', '02', '晴廊广场', (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B8'), '广场南街10号3号楼', '2024-01-02 00:00:00');
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B8'), '801', '8', 100, '2026-01-01 00:00:00');
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B8'), '802', '8', 80, '2026-01-01 00:00:00');
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B8'), '803', '8', 60, '2026-01-01 00:00:00');
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B8'), '804', '8', 50, '2026-01-01 00:00:00');
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B8'), '805', '8', 120, '2026-01-01 00:00:00');
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '801' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B8')), '2026-01-01 00:00:00', '可出租');
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '802' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B8')), '2026-01-01 00:00:00', '可出租');
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '803' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B8')), '2026-01-01 00:00:00', '可出租');
INSERT INTO 单元出租状态 (单元ID, 设置日期, 终止日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '804' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B8')), '2026-01-01 00:00:00', '2026-04-01 00:00:00', '可出租');
INSERT INTO 单元出租状态 (单元ID, 设置日期, 终止日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '804' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B8')), '2026-04-01 00:00:00', '2026-07-01 00:00:00', '不可出租');
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '804' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B8')), '2026-07-01 00:00:00', '可出租');
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '805' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B8')), '2026-03-01 00:00:00', '业主自用');

INSERT INTO 客户信息 (客户编号, 流水号, 区域, 客户类别, 客户名称, 简称, 行业, 注册资金, 法人代表, 注册地址, 主营范围, 员工人数, 联系电话, 联系人, 合同, 首次输入日期, 输入人) VALUES ('KH2026-000801', 801, '02', '单位', '晴廊优选超市有限公司', '优选超市', '批发和零售业', '2000000', '陈刚', '广场南街10号801', '日用品零售', '25', '0571-88220801', '陈刚', 1, '2026-01-01 00:00:00', '张明');
INSERT INTO 客户信息 (客户编号, 流水号, 区域, 客户类别, 客户名称, 简称, 行业, 注册资金, 法人代表, 注册地址, 主营范围, 员工人数, 联系电话, 联系人, 合同, 首次输入日期, 输入人) VALUES ('KH2026-000802', 802, '02', '单位', '晴廊味道餐饮有限公司', '味道餐饮', '住宿和餐饮业', '800000', '林芳', '广场南街10号802', '中式快餐', '18', '0571-88220802', '林芳', 1, '2026-01-20 00:00:00', '张明');
INSERT INTO 客户信息 (客户编号, 流水号, 区域, 客户类别, 客户名称, 简称, 行业, 注册资金, 法人代表, 注册地址, 主营范围, 员工人数, 联系电话, 联系人, 合同, 首次输入日期, 输入人) VALUES ('KH2026-000803', 803, '02', '单位', '晴廊智联科技有限公司', '智联科技', '软件和信息技术服务业', '3000000', '吴磊', '广场南街10号803', '软件开发', '42', '0571-88220803', '吴磊', 1, '2026-03-01 00:00:00', '张明');
INSERT INTO 客户信息 (客户编号, 流水号, 区域, 客户类别, 客户名称, 简称, 行业, 注册资金, 法人代表, 注册地址, 主营范围, 员工人数, 联系电话, 联系人, 合同, 首次输入日期, 输入人) VALUES ('KH2026-000804', 804, '02', '个人', '何晓雨', '何晓雨', NULL, NULL, NULL, '广场南街10号801', '手作工坊', '3', '13800000804', '何晓雨', 1, '2026-04-20 00:00:00', '张明');
INSERT INTO 客户信息 (客户编号, 流水号, 区域, 客户类别, 客户名称, 简称, 行业, 注册资金, 法人代表, 注册地址, 主营范围, 员工人数, 联系电话, 联系人, 合同, 首次输入日期, 输入人) VALUES ('KH2026-000805', 805, '02', '单位', '晴廊便利店有限公司', '晴廊便利', '批发和零售业', '500000', '郑洁', '广场南街6号', '便利店', '6', '0571-88220805', '郑洁', 0, '2026-05-10 00:00:00', '张明');

-- OC1 lets 801 all year; OC2 lets 802 from February, agreed to January 2027
-- but terminated at the end of June (its rent row in 合同单元 runs on, so the
-- actual and the theoretical average rent part there); OC3 lets 803 from the middle of March to
-- the end of September; OC4 let 801 as well from May to August (terminated
-- at its end, so 801 is let once from September on).
INSERT INTO 合同信息 (合同编号, 流水号, 区域代号, 合同类型, 合同名称, 对方单位, 客户编号, 座落, 面积, 合同金额, 起租日期, 终止日期, 签约人, 对方签约人, 合同状态, 合同中止日期, 中止原因, 对应部门, 提交日期, 流转结束日期, 流转通过) VALUES ('HT2026-OC01', 801, '02', '01', '房屋租赁合同', '晴廊优选超市有限公司', 'KH2026-000801', '[广场南街10号3号楼]801', 100.00, 54000.00, '2026-01-01 00:00:00', '2026-12-31 00:00:00', '张明', '陈刚', '履行中', NULL, NULL, 'D01', '2025-12-12 00:00:00', '2025-12-17 00:00:00', 1);
INSERT INTO 合同实际流转路径设置 (合同编号, 部门编号, 岗位编号, 决策权, 环节序号, 单级流转) VALUES ('HT2026-OC01', 'D01', 'P0101', 1, 1, 0);
INSERT INTO 合同实际流转路径设置 (合同编号, 部门编号, 岗位编号, 决策权, 环节序号, 单级流转) VALUES ('HT2026-OC01', 'D02', 'P0201', 1, 2, 0);
INSERT INTO 合同流转信息表 (合同编号, 环节序号, 部门编号, 岗位编号, 决策权, 意见, 日期, 同意, 审批人) VALUES ('HT2026-OC01', 1, 'D01', 'P0101', 1, '同意', '2025-12-14 00:00:00', 1, '张明');
INSERT INTO 合同流转信息表 (合同编号, 环节序号, 部门编号, 岗位编号, 决策权, 意见, 日期, 同意, 审批人) VALUES ('HT2026-OC01', 2, 'D02', 'P0201', 1, '同意', '2025-12-17 00:00:00', 1, '张明');
INSERT INTO 合同信息 (合同编号, 流水号, 区域代号, 合同类型, 合同名称, 对方单位, 客户编号, 座落, 面积, 合同金额, 起租日期, 终止日期, 签约人, 对方签约人, 合同状态, 合同中止日期, 中止原因, 对应部门, 提交日期, 流转结束日期, 流转通过) VALUES ('HT2026-OC02', 802, '02', '01', '房屋租赁合同', '晴廊味道餐饮有限公司', 'KH2026-000802', '[广场南街10号3号楼]802', 80.00, 57600.00, '2026-02-01 00:00:00', '2027-01-31 00:00:00', '张明', '林芳', '已中止', '2026-06-30 00:00:00', '经营调整', 'D01', '2026-01-12 00:00:00', '2026-01-17 00:00:00', 1);
INSERT INTO 合同实际流转路径设置 (合同编号, 部门编号, 岗位编号, 决策权, 环节序号, 单级流转) VALUES ('HT2026-OC02', 'D01', 'P0101', 1, 1, 0);
INSERT INTO 合同实际流转路径设置 (合同编号, 部门编号, 岗位编号, 决策权, 环节序号, 单级流转) VALUES ('HT2026-OC02', 'D02', 'P0201', 1, 2, 0);
INSERT INTO 合同流转信息表 (合同编号, 环节序号, 部门编号, 岗位编号, 决策权, 意见, 日期, 同意, 审批人) VALUES ('HT2026-OC02', 1, 'D01', 'P0101', 1, '同意', '2026-01-14 00:00:00', 1, '张明');
INSERT INTO 合同流转信息表 (合同编号, 环节序号, 部门编号, 岗位编号, 决策权, 意见, 日期, 同意, 审批人) VALUES ('HT2026-OC02', 2, 'D02', 'P0201', 1, '同意', '2026-01-17 00:00:00', 1, '张明');
INSERT INTO 合同信息 (合同编号, 流水号, 区域代号, 合同类型, 合同名称, 对方单位, 客户编号, 座落, 面积, 合同金额, 起租日期, 终止日期, 签约人, 对方签约人, 合同状态, 合同中止日期, 中止原因, 对应部门, 提交日期, 流转结束日期, 流转通过) VALUES ('HT2026-OC03', 803, '02', '01', '房屋租赁合同', '晴廊智联科技有限公司', 'KH2026-000803', '[广场南街10号3号楼]803', 60.00, 19500.00, '2026-03-15 00:00:00', '2026-09-30 00:00:00', '张明', '吴磊', '履行中', NULL, NULL, 'D01', '2026-02-23 00:00:00', '2026-02-28 00:00:00', 1);
INSERT INTO 合同实际流转路径设置 (合同编号, 部门编号, 岗位编号, 决策权, 环节序号, 单级流转) VALUES ('HT2026-OC03', 'D01', 'P0101', 1, 1, 0);
INSERT INTO 合同实际流转路径设置 (合同编号, 部门编号, 岗位编号, 决策权, 环节序号, 单级流转) VALUES ('HT2026-OC03', 'D02', 'P0201', 1, 2, 0);
INSERT INTO 合同流转信息表 (合同编号, 环节序号, 部门编号, 岗位编号, 决策权, 意见, 日期, 同意, 审批人) VALUES ('HT2026-OC03', 1, 'D01', 'P0101', 1, '同意', '2026-02-25 00:00:00', 1, '张明');
INSERT INTO 合同流转信息表 (合同编号, 环节序号, 部门编号, 岗位编号, 决策权, 意见, 日期, 同意, 审批人) VALUES ('HT2026-OC03', 2, 'D02', 'P0201', 1, '同意', '2026-02-28 00:00:00', 1, '张明');
INSERT INTO 合同信息 (合同编号, 流水号, 区域代号, 合同类型, 合同名称, 对方单位, 客户编号, 座落, 面积, 合同金额, 起租日期, 终止日期, 签约人, 对方签约人, 合同状态, 合同中止日期, 中止原因, 对应部门, 提交日期, 流转结束日期, 流转通过) VALUES ('HT2026-OC04', 804, '02', '01', '房屋租赁合同', '何晓雨', 'KH2026-000804', '[广场南街10号3号楼]802', 20.00, 2400.00, '2026-07-01 00:00:00', '2026-08-31 00:00:00', '张明', '何晓雨', '已中止', '2026-08-31 00:00:00', NULL, 'D01', '2026-04-11 00:00:00', '2026-04-16 00:00:00', 1);
INSERT INTO 合同实际流转路径设置 (合同编号, 部门编号, 岗位编号, 决策权, 环节序号, 单级流转) VALUES ('HT2026-OC04', 'D01', 'P0101', 1, 1, 0);
INSERT INTO 合同实际流转路径设置 (合同编号, 部门编号, 岗位编号, 决策权, 环节序号, 单级流转) VALUES ('HT2026-OC04', 'D02', 'P0201', 1, 2, 0);
INSERT INTO 合同流转信息表 (合同编号, 环节序号, 部门编号, 岗位编号, 决策权, 意见, 日期, 同意, 审批人) VALUES ('HT2026-OC04', 1, 'D01', 'P0101', 1, '同意', '2026-04-13 00:00:00', 1, '张明');
INSERT INTO 合同流转信息表 (合同编号, 环节序号, 部门编号, 岗位编号, 决策权, 意见, 日期, 同意, 审批人) VALUES ('HT2026-OC04', 2, 'D02', 'P0201', 1, '同意', '2026-04-16 00:00:00', 1, '张明');
INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期) VALUES ((SELECT ID FROM 合同信息 WHERE 合同编号 = 'HT2026-OC01'), (SELECT S_ID FROM 室表 WHERE 室 = '801' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B8')), '2026-01-01 00:00:00');
INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期, 终止日期) VALUES ((SELECT ID FROM 合同信息 WHERE 合同编号 = 'HT2026-OC02'), (SELECT S_ID FROM 室表 WHERE 室 = '802' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B8')), '2026-02-01 00:00:00', '2026-06-30 00:00:00');
INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期) VALUES ((SELECT ID FROM 合同信息 WHERE 合同编号 = 'HT2026-OC03'), (SELECT S_ID FROM 室表 WHERE 室 = '803' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B8')), '2026-03-15 00:00:00');
INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期, 终止日期) VALUES ((SELECT ID FROM 合同信息 WHERE 合同编号 = 'HT2026-OC04'), (SELECT S_ID FROM 室表 WHERE 室 = '802' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B8')), '2026-07-01 00:00:00', '2026-08-31 00:00:00');

-- Rents: a row of 合同单元 per contract unit with its own 单元信息 (OC4's
-- let of 802 has no area of its own: it counts by unit, not by area).
INSERT INTO 单元信息 (面积) VALUES (100);
INSERT INTO 合同单元 (合同单元信息ID, 单元ID, 设置日期, 终止日期, 单位租金, 月租金) VALUES ((SELECT 合同单元信息.ID FROM 合同单元信息 INNER JOIN 合同信息 ON 合同信息.ID = 合同单元信息.合同ID WHERE 合同信息.合同编号 = 'HT2026-OC01'), (SELECT MAX(ID) FROM 单元信息), '2026-01-01 00:00:00', '2027-01-01 00:00:00', 45.0000, 4500.0000);
INSERT INTO 单元信息 (面积) VALUES (80);
INSERT INTO 合同单元 (合同单元信息ID, 单元ID, 设置日期, 终止日期, 单位租金, 月租金) VALUES ((SELECT 合同单元信息.ID FROM 合同单元信息 INNER JOIN 合同信息 ON 合同信息.ID = 合同单元信息.合同ID WHERE 合同信息.合同编号 = 'HT2026-OC02'), (SELECT MAX(ID) FROM 单元信息), '2026-02-01 00:00:00', NULL, 60.0000, 4800.0000);
INSERT INTO 单元信息 (面积) VALUES (60);
INSERT INTO 合同单元 (合同单元信息ID, 单元ID, 设置日期, 终止日期, 单位租金, 月租金) VALUES ((SELECT 合同单元信息.ID FROM 合同单元信息 INNER JOIN 合同信息 ON 合同信息.ID = 合同单元信息.合同ID WHERE 合同信息.合同编号 = 'HT2026-OC03'), (SELECT MAX(ID) FROM 单元信息), '2026-03-15 00:00:00', '2026-10-01 00:00:00', 50.0000, 3000.0000);
INSERT INTO 单元信息 (面积) VALUES (NULL);
INSERT INTO 合同单元 (合同单元信息ID, 单元ID, 设置日期, 终止日期, 单位租金, 月租金) VALUES ((SELECT 合同单元信息.ID FROM 合同单元信息 INNER JOIN 合同信息 ON 合同信息.ID = 合同单元信息.合同ID WHERE 合同信息.合同编号 = 'HT2026-OC04'), (SELECT MAX(ID) FROM 单元信息), '2026-07-01 00:00:00', '2026-09-01 00:00:00', 0.0000, 1200.0000);
-- Signed on the day their approval ended, and in effect from then, as
-- 合同签订 with immediate effect writes them.
UPDATE 合同信息 SET 合同签订日期 = 流转结束日期 WHERE 合同编号 IN ('HT2026-OC01', 'HT2026-OC02', 'HT2026-OC03', 'HT2026-OC04') AND 合同签订日期 IS NULL;
UPDATE 合同信息 SET 合同生效日期 = 合同签订日期 WHERE 合同编号 IN ('HT2026-OC01', 'HT2026-OC02', 'HT2026-OC03', 'HT2026-OC04') AND 合同生效日期 IS NULL;
