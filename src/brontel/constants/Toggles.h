// The library's feature switches, all on by default.
//
// Each is read at its first use and then keeps that value for the life of the process, so that all
// its readers agree.
#pragma once

bool toggleEgressMacAclEnabled();
bool toggleJerichoGlemEnabled();
bool toggleTarvoPerIntfCountEnabled();
bool toggleVtepDecapCounterEnabled();
bool toggleZodoAclCountersPlumoEnabled();
bool toggleZodoQosTrTcmCountersEnabled();
bool toggleZodoSviEgressCountersEnabled();
bool toggleZodoTamselCountersEnabled();
bool toggleZodoVtepEncapCountersEnabled();
