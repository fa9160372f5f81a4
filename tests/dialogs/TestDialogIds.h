/*
 * Dialog and control ids, from 900 up, for the dialog tests.
 */
#pragma once

#define IDD_TEST_BASE 900
#define IDC_TEST_TRANSLATED 901
#define IDC_TEST_KEPT 902
