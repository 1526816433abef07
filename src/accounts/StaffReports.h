#pragma once
#include "platform/report/Layout.h"

// The printed staff lists, shown by the staff windows and by the report
// section. Detail boxes are bound by position to their query's columns.

// "Employee List": id, name, father's name, designation, phone, hiring date
// (dd-mm-yy text), "Total Records:" with the count; Label7 an empty caption.
report::Layout rptEmp();
// "Monthly Salary Details" of one employee: Label5 name, Label6 father's
// name, Label7 appointment date, Label8 address (grows); the lines bound to
// Pay, PrevC, POther, DAdv, DOP, Dother; Label17 the net amount payable.
report::Layout rptEmpSal();
// "Advance Payments" of one employee (Label15): serial, month, date,
// credit, debit, balance, user; "Total:" with the sums of Credit and Debit.
report::Layout rptAdv();
// "S ALARY SHEET" (landscape): Label2 the caller's caption line; sixteen
// boxes bound in order to EID, Name, Pay, PrevC, Pother, Dsec, DAdv, DOP,
// Dother, Total, Dys, GPay, PrevT, Paid, Bal, Mont, each under its caption;
// the footer sums every amount column but the days.
report::Layout rptSalary();
// "Salary Slip " of one employee's month: the photograph image2 (from
// memory), "Basin Information", "Salary Information" (26 boxes in the slip
// query's order) and "Totaling" with the labels LbPrc, LbPOth, LbDAd,
// LbDOP, LbOth, LbSec.
report::Layout rptEmpSSlip();
