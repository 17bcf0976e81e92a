#pragma once

class InvokableRegistry;
class RemotableTypeRegistry;
struct UnitInfo;

// Registers the interfaces and types of every service client unit with the SOAP runtime, unit by
// unit in load order. Each library calls it once from its load path; later calls do nothing.
void registerSoapClients();

// The initialization of one unit: its interfaces, their operations and parameters, then its types.
void registerUnit(const UnitInfo &unit, InvokableRegistry &interfaces, RemotableTypeRegistry &types);
