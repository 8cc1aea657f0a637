-- The termination memo flow of office 01: the manager of 商管一部, then the
-- accountant of 财务部 (both posts held by the demo clerk 1001). HT2025-0010
-- was put to termination ten days ago; its memo waits at the first step for
-- an approval made outside this system, and the contract stays 中止提交.
INSERT INTO 签报流程 (流程代号, 流程名称, 签报类别, 管理处代号, 设置日期) VALUES ('ZZ01', '合同中止审批', '合同', '01', '{today-800}');
INSERT INTO 签报流程设置 (流程代号, 签报类型名称, 部门编号, 岗位编号, 顺序) VALUES ('ZZ01', '合同中止签报', 'D01', 'P0101', 1);
INSERT INTO 签报流程设置 (流程代号, 签报类型名称, 部门编号, 岗位编号, 顺序) VALUES ('ZZ01', '合同中止签报', 'D02', 'P0201', 2);
INSERT INTO 签报情况表 (文号字, 流水号, 签报标题, 签报事由, 签报类型, 管理处, 部门编号, 拟稿人, 拟稿日期, 用户代号, 房屋性质, 提交日期) VALUES ('2025-D01-000001', 1, '承租方【晴廊金桥投资咨询有限公司】合同中止', '承租方经营调整，提前退租', '合同中止', '01', 'D01', '张明', '{today-10}', '1001', 'HT2025-0010', '{today-10}');
INSERT INTO 签报流转情况表 (签报文号, 部门编号, 岗位编号, 顺序, 流程序, 附加流程) VALUES ('2025-D01-000001', 'D01', 'P0101', 1, 1, 0);
