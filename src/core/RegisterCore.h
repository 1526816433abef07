/*
 * Registers the openers of the core windows under their names.
 */
#pragma once
void registerCoreWindows();
