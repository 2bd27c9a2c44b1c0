/*
 * Declares Low, which takes nothing and returns an int.
 */
#pragma once
int Low();
