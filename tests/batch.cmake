tavix_test(batch_test batch_test.cpp GERMAN SERIAL TIMEOUT 600)
