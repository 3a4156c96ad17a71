// Nothing: a shared library made of one core layer alone, to check what it links against.
