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

-- A receipt book for renovation fees lent to 张明's department: 00000001 was
-- issued for the tenant's deposit and 00000002 for the owner's (refunded
-- three days ago as an approved claim); the rest are free for new fee lines.
INSERT INTO 票据入库单 (入库单编号, 票据类型编号, 入库日期, 起始编号, 终止编号, 张数, 入库人) VALUES ('ZX2026-01', '03', '{today-30}', '00000001', '00000005', 5, '李华');
INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号, 领用日期, 领用人) VALUES ('LY2026-ZX', 'D01', '{today-28}', '李华');
INSERT INTO 票据领用清单 (领用记录编号, 入库单编号, 核销日期, 归还日期) VALUES ('LY2026-ZX', 'ZX2026-01', NULL, NULL);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号, 开票部门编号, 开票日期, 付款人, 开票人, 金额, 收款日期, 收款人, 收款方式) VALUES ('ZX2026-01', '00000001', 1, 'D01', '{today-20}', '晴廊云帆软件有限公司', '张明', 3000, '{today-20}', '张明', '现金');
INSERT INTO 票据 (入库单编号, 票据编号, 流水号, 开票部门编号, 开票日期, 付款人, 开票人, 金额, 收款日期, 收款人, 收款方式) VALUES ('ZX2026-01', '00000002', 2, 'D01', '{today-12}', '晴廊置业有限公司', '张明', 5000, '{today-12}', '张明', '现金');
INSERT INTO 票据 (入库单编号, 票据编号, 流水号) VALUES ('ZX2026-01', '00000003', 3);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号) VALUES ('ZX2026-01', '00000004', 4);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号) VALUES ('ZX2026-01', '00000005', 5);
INSERT INTO 票据开票数据 (票据ID, 票据编号, 入库单编号, 项目, 收费项目代号, 数量, 单价, 金额, 科目代号, 非日常) VALUES ((SELECT ID FROM 票据 WHERE 入库单编号 = 'ZX2026-01' AND 票据编号 = '00000001'), '00000001', 'ZX2026-01', '装修押金', '08', 1, 3000, 3000, '2244', 1);
INSERT INTO 装修收款 (装修ID, 收费项目, 科目编号, 数量, 单价, 金额, 票据类型, 票据打印, 票据入库单编号, 票据编号, 收费项目代号, 处理结束) VALUES ((SELECT ID FROM 装修登记 WHERE 地址 = '[晴廊路88号B座 105]'), '装修押金', '2244', 1, 3000, 3000, '03 收据', 0, 'ZX2026-01', '00000001', '08', 0);
INSERT INTO 票据开票数据 (票据ID, 票据编号, 入库单编号, 项目, 收费项目代号, 数量, 单价, 金额, 科目代号, 非日常) VALUES ((SELECT ID FROM 票据 WHERE 入库单编号 = 'ZX2026-01' AND 票据编号 = '00000002'), '00000002', 'ZX2026-01', '装修押金', '08', 1, 5000, 5000, '2244', 1);
INSERT INTO 装修收款 (装修ID, 收费项目, 科目编号, 数量, 单价, 金额, 票据类型, 票据打印, 票据入库单编号, 票据编号, 收费项目代号, 处理结束, 退款日期, 退款金额, 退款支付凭证编号, 退款说明) VALUES ((SELECT ID FROM 装修登记 WHERE 地址 = '[晴廊路88号A座 204、301]'), '装修押金', '2244', 1, 5000, 5000, '03 收据', 0, 'ZX2026-01', '00000002', '08', 1, '{today-3}', 5000, 'TK-' || substr('{today-3}', 1, 4) || '00000001', '方案调整，押金全额退还');
INSERT INTO 报销单表 (报销单编号, 流水号, 部门类别编号, 部门代号, 报销费用类别, 报销类型, 付款方式, 报销日期, 报批日期, 制单人, 报销人, 财务支付确认日期, 报销单类型, 审批日期, 审批通过, 一事一报, 备注, 凭证编号, 凭证流水号) VALUES ('D01-00000001', 1, '01', 'D01', '装修收费', '预算', '现金', '{today-3}', '{today-3}', '张明', '晴廊置业有限公司', '{today-3}', '装修退款', '{today-3}', 1, 0, '退装修押金 /方案调整，押金全额退还', 'TK-' || substr('{today-3}', 1, 4) || '00000001', 1);
INSERT INTO 报销单明细 (报销单ID, 科目代号, 摘要, 金额, CzyDH, Updatedate) VALUES ((SELECT 报销单ID FROM 报销单表 WHERE 报销单编号 = 'D01-00000001'), '2244', '退装修押金', 5000, '1001', '{today-3}');
INSERT INTO 报销附件 (报销单明细ID, 附件类型, 项目, 金额, 附件数量, CzyDH, Updatedate) VALUES ((SELECT MAX(ID) FROM 报销单明细), '装修押金装修退款', '装修押金', 5000, 1, '1001', '{today-3}');

-- The kinds of violation offered, and three violations of the tenant's open
-- renovation: one open, one submitted to the superior, one closed.
INSERT INTO 编辑列表信息 (Index_Text, NewAdd_Text) VALUES ('装修违章性质', '擅自改动承重结构');
INSERT INTO 编辑列表信息 (Index_Text, NewAdd_Text) VALUES ('装修违章性质', '私拉乱接电线');
INSERT INTO 编辑列表信息 (Index_Text, NewAdd_Text) VALUES ('装修违章性质', '违规动火作业');
INSERT INTO 编辑列表信息 (Index_Text, NewAdd_Text) VALUES ('装修违章性质', '噪音扰民');
INSERT INTO 装修违章记录 (登记ID, 发现日期, 报告人, 违章情况, 违章性质, 法规依据, 现场处置, 处理意见, 处理人, 处理情况, 处理结束日期, 提交日期) VALUES ((SELECT ID FROM 装修登记 WHERE 地址 = '[晴廊路88号B座 105]'), '{today-15}', '张明', '中午休息时间使用电锤施工，邻户投诉', '噪音扰民', '《装修管理规定》第八条', '当场责令停止施工', '施工单位书面检讨，调整作业时间', '张明', '处理结束', '{today-10}', NULL);
INSERT INTO 装修违章记录 (登记ID, 发现日期, 报告人, 违章情况, 违章性质, 法规依据, 现场处置, 处理意见, 处理人, 处理情况, 处理结束日期, 提交日期) VALUES ((SELECT ID FROM 装修登记 WHERE 地址 = '[晴廊路88号B座 105]'), '{today-9}', '张明', '拆除105室与走廊之间的部分隔墙', '擅自改动承重结构', '《住宅室内装饰装修管理办法》第五条', '责令停工，拍照取证', NULL, NULL, NULL, NULL, '{today-2}');
INSERT INTO 装修违章记录 (登记ID, 发现日期, 报告人, 违章情况, 违章性质, 法规依据, 现场处置, 处理意见, 处理人, 处理情况, 处理结束日期, 提交日期) VALUES ((SELECT ID FROM 装修登记 WHERE 地址 = '[晴廊路88号B座 105]'), '{today-4}', '张明', '走廊私拉临时电线为电焊机供电', '私拉乱接电线', NULL, '切断临时线路', NULL, NULL, NULL, NULL, NULL);
-- The photo taken of the cut partition wall (the content is filled in from
-- the demo files when the demo is loaded).
INSERT INTO 装修违章记录附件 (违章ID, 名称, 类别) VALUES ((SELECT ID FROM 装修违章记录 WHERE 违章性质 = '擅自改动承重结构' AND 处理结束日期 IS NULL), '违章现场.jpg', '图片');

-- The account the renovation deposits are kept on, so that fee lines and
-- refunds show its name.
INSERT INTO 财务科目 (科目代号, 科目名称) SELECT '2244', '其他应付款-装修押金' WHERE NOT EXISTS (SELECT 1 FROM 财务科目 WHERE 科目代号 = '2244');
