-- Voucher printing. An income voucher of 商管一部 with 45 lines (two pages of the
-- 核算凭证 sheet, a summary long enough to split, a refund line with a negative amount)
-- and a transfer voucher, both listed in 收入凭证获取 under 未提交审批. Two refund claims
-- of settled contracts, one paid in cash and one by bank transfer, with lines,
-- attachments and approval steps over three levels: the bank claim has a step still
-- open and a step on the cashier post 出纳, which nobody held on its approval day.
INSERT INTO 岗位信息new (岗位代号, 岗位名称, 职能部门代号, 岗位类别代号, 主要职责, 起始日期) VALUES ('P0202', '出纳', 'D02', '02', '付款与银行对账', '2020-01-01 00:00:00');
INSERT INTO 收入凭证 (凭证编号, 收款部门编号, 凭证日期, 收款方式, 摘要, 金额, 借方金额, 制单人, 流水号, 转帐) VALUES ('I' || substr('{today}', 1, 4) || substr('{today}', 6, 2) || '000901', 'D01', '{today-2}', '现金', '收现金租金及物业费', 0, NULL, '张明', 901, 0);
INSERT INTO 收入凭证 (凭证编号, 收款部门编号, 凭证日期, 收款方式, 摘要, 金额, 借方金额, 制单人, 流水号, 转帐) VALUES ('C' || substr('{today}', 1, 4) || substr('{today}', 6, 2) || '000902', 'D01', '{today-1}', '', '预收款转收入', 8450, 8450, '张明', 902, 1);
INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 科目名称, 贷方金额, 借方金额) VALUES ((SELECT ID FROM 收入凭证 WHERE 流水号 = 901), '收当年租金 晴廊路88号A座101室', '6001', '租金收入', 1037.50, NULL);
INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 科目名称, 贷方金额, 借方金额) VALUES ((SELECT ID FROM 收入凭证 WHERE 流水号 = 901), '收当年物业管理费 晴廊路88号A座102室', '6002', '物业管理费收入', 1074.50, NULL);
INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 科目名称, 贷方金额, 借方金额) VALUES ((SELECT ID FROM 收入凭证 WHERE 流水号 = 901), '收空调费 晴廊路88号A座103室', '6003', '空调费收入', 1111.50, NULL);
INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 科目名称, 贷方金额, 借方金额) VALUES ((SELECT ID FROM 收入凭证 WHERE 流水号 = 901), '增值税额 晴廊路88号A座104室', '2221', '应交税费-增值税', 64.25, NULL);
INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 科目名称, 贷方金额, 借方金额) VALUES ((SELECT ID FROM 收入凭证 WHERE 流水号 = 901), '收当年租金 晴廊路88号A座105室至108室 二〇二六年第一季度 含场地使用及公共区域分摊', '6001', '租金收入', 1185.50, NULL);
INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 科目名称, 贷方金额, 借方金额) VALUES ((SELECT ID FROM 收入凭证 WHERE 流水号 = 901), '收当年物业管理费 晴廊路88号A座106室', '6002', '物业管理费收入', 1222.50, NULL);
INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 科目名称, 贷方金额, 借方金额) VALUES ((SELECT ID FROM 收入凭证 WHERE 流水号 = 901), '收空调费 晴廊路88号A座107室', '6003', '空调费收入', 1259.50, NULL);
INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 科目名称, 贷方金额, 借方金额) VALUES ((SELECT ID FROM 收入凭证 WHERE 流水号 = 901), '增值税额 晴廊路88号A座108室', '2221', '应交税费-增值税', 68.25, NULL);
INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 科目名称, 贷方金额, 借方金额) VALUES ((SELECT ID FROM 收入凭证 WHERE 流水号 = 901), '收当年租金 晴廊路88号A座109室', '6001', '租金收入', 1333.50, NULL);
INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 科目名称, 贷方金额, 借方金额) VALUES ((SELECT ID FROM 收入凭证 WHERE 流水号 = 901), '收当年物业管理费 晴廊路88号A座110室', '6002', '物业管理费收入', 1370.50, NULL);
INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 科目名称, 贷方金额, 借方金额) VALUES ((SELECT ID FROM 收入凭证 WHERE 流水号 = 901), '收空调费 晴廊路88号A座111室', '6003', '空调费收入', 1407.50, NULL);
INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 科目名称, 贷方金额, 借方金额) VALUES ((SELECT ID FROM 收入凭证 WHERE 流水号 = 901), '增值税额 晴廊路88号A座112室', '2221', '应交税费-增值税', 72.25, NULL);
INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 科目名称, 贷方金额, 借方金额) VALUES ((SELECT ID FROM 收入凭证 WHERE 流水号 = 901), '收当年租金 晴廊路88号A座113室', '6001', '租金收入', 1481.50, NULL);
INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 科目名称, 贷方金额, 借方金额) VALUES ((SELECT ID FROM 收入凭证 WHERE 流水号 = 901), '收当年物业管理费 晴廊路88号A座114室', '6002', '物业管理费收入', 1518.50, NULL);
INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 科目名称, 贷方金额, 借方金额) VALUES ((SELECT ID FROM 收入凭证 WHERE 流水号 = 901), '收空调费 晴廊路88号A座115室', '6003', '空调费收入', 1555.50, NULL);
INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 科目名称, 贷方金额, 借方金额) VALUES ((SELECT ID FROM 收入凭证 WHERE 流水号 = 901), '增值税额 晴廊路88号A座116室', '2221', '应交税费-增值税', 76.25, NULL);
INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 科目名称, 贷方金额, 借方金额) VALUES ((SELECT ID FROM 收入凭证 WHERE 流水号 = 901), '收当年租金 晴廊路88号A座117室', '6001', '租金收入', 1629.50, NULL);
INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 科目名称, 贷方金额, 借方金额) VALUES ((SELECT ID FROM 收入凭证 WHERE 流水号 = 901), '收当年物业管理费 晴廊路88号A座118室', '6002', '物业管理费收入', 1666.50, NULL);
INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 科目名称, 贷方金额, 借方金额) VALUES ((SELECT ID FROM 收入凭证 WHERE 流水号 = 901), '收空调费 晴廊路88号A座119室', '6003', '空调费收入', 1703.50, NULL);
INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 科目名称, 贷方金额, 借方金额) VALUES ((SELECT ID FROM 收入凭证 WHERE 流水号 = 901), '增值税额 晴廊路88号A座120室', '2221', '应交税费-增值税', 80.25, NULL);
INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 科目名称, 贷方金额, 借方金额) VALUES ((SELECT ID FROM 收入凭证 WHERE 流水号 = 901), '收当年租金 晴廊路88号A座121室', '6001', '租金收入', 1777.50, NULL);
INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 科目名称, 贷方金额, 借方金额) VALUES ((SELECT ID FROM 收入凭证 WHERE 流水号 = 901), '收当年物业管理费 晴廊路88号A座122室', '6002', '物业管理费收入', 1814.50, NULL);
INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 科目名称, 贷方金额, 借方金额) VALUES ((SELECT ID FROM 收入凭证 WHERE 流水号 = 901), '收空调费 晴廊路88号A座123室', '6003', '空调费收入', 1851.50, NULL);
INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 科目名称, 贷方金额, 借方金额) VALUES ((SELECT ID FROM 收入凭证 WHERE 流水号 = 901), '增值税额 晴廊路88号A座124室', '2221', '应交税费-增值税', 84.25, NULL);
INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 科目名称, 贷方金额, 借方金额) VALUES ((SELECT ID FROM 收入凭证 WHERE 流水号 = 901), '收当年租金 晴廊路88号A座125室', '6001', '租金收入', 1925.50, NULL);
INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 科目名称, 贷方金额, 借方金额) VALUES ((SELECT ID FROM 收入凭证 WHERE 流水号 = 901), '收当年物业管理费 晴廊路88号A座126室', '6002', '物业管理费收入', 1962.50, NULL);
INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 科目名称, 贷方金额, 借方金额) VALUES ((SELECT ID FROM 收入凭证 WHERE 流水号 = 901), '收空调费 晴廊路88号A座127室', '6003', '空调费收入', 1999.50, NULL);
INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 科目名称, 贷方金额, 借方金额) VALUES ((SELECT ID FROM 收入凭证 WHERE 流水号 = 901), '增值税额 晴廊路88号A座128室', '2221', '应交税费-增值税', 88.25, NULL);
INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 科目名称, 贷方金额, 借方金额) VALUES ((SELECT ID FROM 收入凭证 WHERE 流水号 = 901), '收当年租金 晴廊路88号A座129室', '6001', '租金收入', 2073.50, NULL);
INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 科目名称, 贷方金额, 借方金额) VALUES ((SELECT ID FROM 收入凭证 WHERE 流水号 = 901), '收当年物业管理费 晴廊路88号A座130室', '6002', '物业管理费收入', 2110.50, NULL);
INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 科目名称, 贷方金额, 借方金额) VALUES ((SELECT ID FROM 收入凭证 WHERE 流水号 = 901), '收空调费 晴廊路88号A座131室', '6003', '空调费收入', 2147.50, NULL);
INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 科目名称, 贷方金额, 借方金额) VALUES ((SELECT ID FROM 收入凭证 WHERE 流水号 = 901), '增值税额 晴廊路88号A座132室', '2221', '应交税费-增值税', 92.25, NULL);
INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 科目名称, 贷方金额, 借方金额) VALUES ((SELECT ID FROM 收入凭证 WHERE 流水号 = 901), '收当年租金 晴廊路88号A座133室', '6001', '租金收入', 2221.50, NULL);
INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 科目名称, 贷方金额, 借方金额) VALUES ((SELECT ID FROM 收入凭证 WHERE 流水号 = 901), '收当年物业管理费 晴廊路88号A座134室', '6002', '物业管理费收入', 2258.50, NULL);
INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 科目名称, 贷方金额, 借方金额) VALUES ((SELECT ID FROM 收入凭证 WHERE 流水号 = 901), '收空调费 晴廊路88号A座135室', '6003', '空调费收入', 2295.50, NULL);
INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 科目名称, 贷方金额, 借方金额) VALUES ((SELECT ID FROM 收入凭证 WHERE 流水号 = 901), '增值税额 晴廊路88号A座136室', '2221', '应交税费-增值税', 96.25, NULL);
INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 科目名称, 贷方金额, 借方金额) VALUES ((SELECT ID FROM 收入凭证 WHERE 流水号 = 901), '收当年租金 晴廊路88号A座137室', '6001', '租金收入', 2369.50, NULL);
INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 科目名称, 贷方金额, 借方金额) VALUES ((SELECT ID FROM 收入凭证 WHERE 流水号 = 901), '收当年物业管理费 晴廊路88号A座138室', '6002', '物业管理费收入', 2406.50, NULL);
INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 科目名称, 贷方金额, 借方金额) VALUES ((SELECT ID FROM 收入凭证 WHERE 流水号 = 901), '收空调费 晴廊路88号A座139室', '6003', '空调费收入', 2443.50, NULL);
INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 科目名称, 贷方金额, 借方金额) VALUES ((SELECT ID FROM 收入凭证 WHERE 流水号 = 901), '增值税额 晴廊路88号A座140室', '2221', '应交税费-增值税', 100.25, NULL);
INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 科目名称, 贷方金额, 借方金额) VALUES ((SELECT ID FROM 收入凭证 WHERE 流水号 = 901), '收当年租金 晴廊路88号A座141室', '6001', '租金收入', 2517.50, NULL);
INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 科目名称, 贷方金额, 借方金额) VALUES ((SELECT ID FROM 收入凭证 WHERE 流水号 = 901), '收当年物业管理费 晴廊路88号A座142室', '6002', '物业管理费收入', 2554.50, NULL);
INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 科目名称, 贷方金额, 借方金额) VALUES ((SELECT ID FROM 收入凭证 WHERE 流水号 = 901), '收空调费 晴廊路88号A座143室', '6003', '空调费收入', 2591.50, NULL);
INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 科目名称, 贷方金额, 借方金额) VALUES ((SELECT ID FROM 收入凭证 WHERE 流水号 = 901), '退还多收租金 晴廊路88号A座144室', '2221', '应交税费-增值税', -104.25, NULL);
INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 科目名称, 贷方金额, 借方金额) VALUES ((SELECT ID FROM 收入凭证 WHERE 流水号 = 901), '收现金', '1001', '库存现金', NULL, 60596.75);
UPDATE 收入凭证 SET 金额 = 60596.75 WHERE 流水号 = 901;
INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 科目名称, 贷方金额, 借方金额) VALUES ((SELECT ID FROM 收入凭证 WHERE 流水号 = 902), '预收当年租金转收入', '2203', '预收账款-当年', NULL, 5200.00);
INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 科目名称, 贷方金额, 借方金额) VALUES ((SELECT ID FROM 收入凭证 WHERE 流水号 = 902), '预收当年物业费转收入', '2203', '预收账款-当年', NULL, 3250.00);
INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 科目名称, 贷方金额, 借方金额) VALUES ((SELECT ID FROM 收入凭证 WHERE 流水号 = 902), '收入租金', '6001', '租金收入', 5200.00, NULL);
INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 科目名称, 贷方金额, 借方金额) VALUES ((SELECT ID FROM 收入凭证 WHERE 流水号 = 902), '收入物业管理费', '6002', '物业管理费收入', 3250.00, NULL);
-- The refund claims (one line's account, 2299, is not in the chart of accounts).
INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('2241', '其他应付款-押金');
INSERT INTO 报销单表 (报销单编号, 流水号, 部门代号, 报销费用类别, 报销类型, 付款方式, 报销日期, 报批日期, 制单人, 报销人, 一事一报, 凭证编号, 凭证流水号, 银行卡号, 对方单位名称, 对方帐号, 对方银行, 出票单位, 合同编号, 合同名称, 甲方, 乙方, 申请付款理由, 本次请款金额, 合同总金额, 合同已付金额, 合同累计付款, 合同剩余金额, 预算, 预算余额, 累计余额, 剩余预算余额, 票据编号, 相关签报, 相关合同, 金额) VALUES (substr('{today}', 1, 4) || '-D01-000001', 1, 'D01', '结账退款', '非预算', '现金', '{today-3}', '{today-4}', '张明', '晴廊书店 陈静', 0, 'FK' || substr('{today}', 1, 4) || '-D01-000001', 1, '6222021001002003004', NULL, NULL, NULL, '晴廊书店 陈静', 'HT2025-0033', '晴廊书店租赁合同', '晴廊商管有限公司', '晴廊书店 陈静', '退还晴廊书店租赁押金
合同提前终止，经结账核对无欠费
押金收据原件已收回', NULL, 120000, 90000, 90000, 30000, 500000, 120000, 125000, 375000, 'SJ2026-V1/00000009', '签报2026-017', 'HT2025-0033', NULL);
INSERT INTO 报销单表 (报销单编号, 流水号, 部门代号, 报销费用类别, 报销类型, 付款方式, 报销日期, 报批日期, 制单人, 报销人, 一事一报, 凭证编号, 凭证流水号, 银行卡号, 对方单位名称, 对方帐号, 对方银行, 出票单位, 合同编号, 合同名称, 甲方, 乙方, 申请付款理由, 本次请款金额, 合同总金额, 合同已付金额, 合同累计付款, 合同剩余金额, 预算, 预算余额, 累计余额, 剩余预算余额, 票据编号, 相关签报, 相关合同, 金额) VALUES (substr('{today}', 1, 4) || '-D01-000002', 2, 'D01', '结账退款', '非预算', '银行-网上银行', '{today-3}', '{today-4}', '张明', '晴廊云帆软件有限公司', 1, 'FK' || substr('{today}', 1, 4) || '-D01-000002', 2, NULL, '晴廊云帆软件有限公司', '1102020109000123456', '工商银行晴廊支行', '晴廊云帆软件有限公司', 'HT2025-0012', '晴廊云帆办公租赁合同', '晴廊商管有限公司', '晴廊云帆软件有限公司', '退还晴廊云帆软件有限公司装修押金及多收物业费', NULL, 120000, 90000, 90000, 30000, 500000, 120000, 125000, 375000, 'SJ2026-V1/00000009', '签报2026-017', 'HT2025-0012', NULL);
INSERT INTO 报销单明细 (报销单ID, 科目代号, 摘要, 金额) VALUES ((SELECT 报销单ID FROM 报销单表 WHERE 流水号 = 1 AND 部门代号 = 'D01' AND 报销费用类别 = '结账退款'), '2241', '退还租赁押金', 6000.00);
INSERT INTO 报销附件 (报销单明细ID, 附件数量) VALUES ((SELECT MAX(ID) FROM 报销单明细 WHERE 报销单ID = (SELECT 报销单ID FROM 报销单表 WHERE 流水号 = 1 AND 部门代号 = 'D01' AND 报销费用类别 = '结账退款')), 2);
INSERT INTO 报销单明细 (报销单ID, 科目代号, 摘要, 金额) VALUES ((SELECT 报销单ID FROM 报销单表 WHERE 流水号 = 1 AND 部门代号 = 'D01' AND 报销费用类别 = '结账退款'), '2241', '退还水电押金', 800.00);
INSERT INTO 报销附件 (报销单明细ID, 附件数量) VALUES ((SELECT MAX(ID) FROM 报销单明细 WHERE 报销单ID = (SELECT 报销单ID FROM 报销单表 WHERE 流水号 = 1 AND 部门代号 = 'D01' AND 报销费用类别 = '结账退款')), 1);
INSERT INTO 报销单明细 (报销单ID, 科目代号, 摘要, 金额) VALUES ((SELECT 报销单ID FROM 报销单表 WHERE 流水号 = 1 AND 部门代号 = 'D01' AND 报销费用类别 = '结账退款'), '6002', '退还多收物业费', -150.00);
UPDATE 报销单表 SET 金额 = 6650.00, 本次请款金额 = 6650.00 WHERE 报销单ID = (SELECT 报销单ID FROM 报销单表 WHERE 流水号 = 1 AND 部门代号 = 'D01' AND 报销费用类别 = '结账退款');
INSERT INTO 报销单明细 (报销单ID, 科目代号, 摘要, 金额) VALUES ((SELECT 报销单ID FROM 报销单表 WHERE 流水号 = 2 AND 部门代号 = 'D01' AND 报销费用类别 = '结账退款'), '2241', '退还装修押金', 20000.00);
INSERT INTO 报销附件 (报销单明细ID, 附件数量) VALUES ((SELECT MAX(ID) FROM 报销单明细 WHERE 报销单ID = (SELECT 报销单ID FROM 报销单表 WHERE 流水号 = 2 AND 部门代号 = 'D01' AND 报销费用类别 = '结账退款')), 3);
INSERT INTO 报销单明细 (报销单ID, 科目代号, 摘要, 金额) VALUES ((SELECT 报销单ID FROM 报销单表 WHERE 流水号 = 2 AND 部门代号 = 'D01' AND 报销费用类别 = '结账退款'), '6002', '退还多收物业费', 1320.50);
INSERT INTO 报销附件 (报销单明细ID, 附件数量) VALUES ((SELECT MAX(ID) FROM 报销单明细 WHERE 报销单ID = (SELECT 报销单ID FROM 报销单表 WHERE 流水号 = 2 AND 部门代号 = 'D01' AND 报销费用类别 = '结账退款')), 1);
INSERT INTO 报销单明细 (报销单ID, 科目代号, 摘要, 金额) VALUES ((SELECT 报销单ID FROM 报销单表 WHERE 流水号 = 2 AND 部门代号 = 'D01' AND 报销费用类别 = '结账退款'), '2299', '退还停车押金', 500.00);
INSERT INTO 报销单明细 (报销单ID, 科目代号, 摘要, 金额) VALUES ((SELECT 报销单ID FROM 报销单表 WHERE 流水号 = 2 AND 部门代号 = 'D01' AND 报销费用类别 = '结账退款'), '2241', '退还门禁卡押金', 100.00);
INSERT INTO 报销单明细 (报销单ID, 科目代号, 摘要, 金额) VALUES ((SELECT 报销单ID FROM 报销单表 WHERE 流水号 = 2 AND 部门代号 = 'D01' AND 报销费用类别 = '结账退款'), '2241', '退还空调押金', 1500.00);
INSERT INTO 报销附件 (报销单明细ID, 附件数量) VALUES ((SELECT MAX(ID) FROM 报销单明细 WHERE 报销单ID = (SELECT 报销单ID FROM 报销单表 WHERE 流水号 = 2 AND 部门代号 = 'D01' AND 报销费用类别 = '结账退款')), 1);
INSERT INTO 报销单明细 (报销单ID, 科目代号, 摘要, 金额) VALUES ((SELECT 报销单ID FROM 报销单表 WHERE 流水号 = 2 AND 部门代号 = 'D01' AND 报销费用类别 = '结账退款'), '2241', '退还网络押金', 300.00);
INSERT INTO 报销单明细 (报销单ID, 科目代号, 摘要, 金额) VALUES ((SELECT 报销单ID FROM 报销单表 WHERE 流水号 = 2 AND 部门代号 = 'D01' AND 报销费用类别 = '结账退款'), '2241', '退还家具押金', 2000.00);
INSERT INTO 报销附件 (报销单明细ID, 附件数量) VALUES ((SELECT MAX(ID) FROM 报销单明细 WHERE 报销单ID = (SELECT 报销单ID FROM 报销单表 WHERE 流水号 = 2 AND 部门代号 = 'D01' AND 报销费用类别 = '结账退款')), 2);
INSERT INTO 报销单明细 (报销单ID, 科目代号, 摘要, 金额) VALUES ((SELECT 报销单ID FROM 报销单表 WHERE 流水号 = 2 AND 部门代号 = 'D01' AND 报销费用类别 = '结账退款'), '2241', '退还钥匙押金', 50.00);
INSERT INTO 报销单明细 (报销单ID, 科目代号, 摘要, 金额) VALUES ((SELECT 报销单ID FROM 报销单表 WHERE 流水号 = 2 AND 部门代号 = 'D01' AND 报销费用类别 = '结账退款'), '6003', '退还多收空调费', 268.75);
UPDATE 报销单表 SET 金额 = 26039.25, 本次请款金额 = 26039.25 WHERE 报销单ID = (SELECT 报销单ID FROM 报销单表 WHERE 流水号 = 2 AND 部门代号 = 'D01' AND 报销费用类别 = '结账退款');
INSERT INTO 报销单审批 (报销单ID, 部门代号, 岗位代号, 审批环节序号, 层次, 审批人, 审批日期, 审批意见, 同意) VALUES ((SELECT 报销单ID FROM 报销单表 WHERE 流水号 = 1 AND 部门代号 = 'D01' AND 报销费用类别 = '结账退款'), 'D01', 'P0101', 1, '部门审核', NULL, '{today-4}', '同意', 1);
INSERT INTO 报销单审批 (报销单ID, 部门代号, 岗位代号, 审批环节序号, 层次, 审批人, 审批日期, 审批意见, 同意) VALUES ((SELECT 报销单ID FROM 报销单表 WHERE 流水号 = 1 AND 部门代号 = 'D01' AND 报销费用类别 = '结账退款'), 'D02', 'P0201', 2, '财务审核', '张明', '{today-3}', '同意', 1);
INSERT INTO 报销单审批 (报销单ID, 部门代号, 岗位代号, 审批环节序号, 层次, 审批人, 审批日期, 审批意见, 同意) VALUES ((SELECT 报销单ID FROM 报销单表 WHERE 流水号 = 1 AND 部门代号 = 'D01' AND 报销费用类别 = '结账退款'), 'D01', 'P0101', 3, '公司审批', NULL, '{today-2}', '同意', 1);
INSERT INTO 报销单审批 (报销单ID, 部门代号, 岗位代号, 审批环节序号, 层次, 审批人, 审批日期, 审批意见, 同意) VALUES ((SELECT 报销单ID FROM 报销单表 WHERE 流水号 = 2 AND 部门代号 = 'D01' AND 报销费用类别 = '结账退款'), 'D01', 'P0101', 1, '部门审核', NULL, '{today-4}', '同意', 1);
INSERT INTO 报销单审批 (报销单ID, 部门代号, 岗位代号, 审批环节序号, 层次, 审批人, 审批日期, 审批意见, 同意) VALUES ((SELECT 报销单ID FROM 报销单表 WHERE 流水号 = 2 AND 部门代号 = 'D01' AND 报销费用类别 = '结账退款'), 'D01', 'P0102', 2, '部门审核', NULL, '{today-4}', '同意', 1);
INSERT INTO 报销单审批 (报销单ID, 部门代号, 岗位代号, 审批环节序号, 层次, 审批人, 审批日期, 审批意见, 同意) VALUES ((SELECT 报销单ID FROM 报销单表 WHERE 流水号 = 2 AND 部门代号 = 'D01' AND 报销费用类别 = '结账退款'), 'D02', 'P0202', 3, '财务审核', NULL, '{today-3}', '同意', 1);
INSERT INTO 报销单审批 (报销单ID, 部门代号, 岗位代号, 审批环节序号, 层次, 审批人, 审批日期, 审批意见, 同意) VALUES ((SELECT 报销单ID FROM 报销单表 WHERE 流水号 = 2 AND 部门代号 = 'D01' AND 报销费用类别 = '结账退款'), 'D02', 'P0201', 4, '财务审核', '张明', '{today-3}', '同意', 1);
INSERT INTO 报销单审批 (报销单ID, 部门代号, 岗位代号, 审批环节序号, 层次, 审批人, 审批日期, 审批意见, 同意) VALUES ((SELECT 报销单ID FROM 报销单表 WHERE 流水号 = 2 AND 部门代号 = 'D01' AND 报销费用类别 = '结账退款'), 'D01', 'P0101', 5, '公司审批', NULL, NULL, NULL, NULL);
